#pragma once

#include "framework/Node.h"

namespace Kestrow::Application {

class HubSceneController;

// Base of the hub's scene objects: the hub controller they belong to, wired by the scene.
class MergedEntity : public Node {
public:
    HubSceneController* controller = nullptr;
};

}  // namespace Kestrow::Application
