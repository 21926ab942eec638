#pragma once

#include "framework/Node.h"

namespace Kestrow::Audio {

// A node that attaches itself to `parent` when it is instantiated (sounds that follow an object).
class Node : public Kestrow::Node {
public:
    Kestrow::Node* parent = nullptr;
    void OnStart() override;
};

}  // namespace Kestrow::Audio
