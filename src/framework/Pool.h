#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Engine.h"

namespace Kestrow {

class Node;

// Reusable copies of one template. Live copies are packed at the front of `elements`; a copy that
// leaves play swaps with the last live one, so taking and returning a copy is O(1) and a warm pool
// makes no objects.
class Pool : public platform::Component {
public:
    struct Parameters {
        int count = 0;
        int index = -1;
        int capacity = 0;
    };

    // The template: builds one fresh copy (its root must carry a Node).
    platform::Prefab reference;
    Parameters parameters;
    std::vector<Node*> elements;

    Node* Create();
    void Destroy(int i);
    virtual void CreateElement();
    virtual void DestroyElement() {}
    Node* Element();
    Node* Element(int i);
    int Count() const { return parameters.count; }
    std::vector<Node*>& GetElements() { return elements; }
    const platform::Prefab& GetReference() const { return reference; }
    void Clear();
    void RecycleAll();
    void Pause();
    void Resume();
};

}  // namespace Kestrow
