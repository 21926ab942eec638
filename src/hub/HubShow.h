#pragma once

#include "framework/Node.h"

namespace Kestrow::Application {

// Shows or hides a widget of the daily-reward screens, also one that has not had its first
// frame yet (a plain Destroy(true) would be undone by its start-up).
class HubShow {
public:
    static void Set(Node* node, bool shown) {
        if (!node) return;
        if (shown) {
            node->Create(true);
            return;
        }
        node->autocreate = false;
        node->Destroy(node->states.create);
    }
};

}  // namespace Kestrow::Application
