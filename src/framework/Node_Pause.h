#pragma once

namespace Kestrow {

class Node;

// Freezing a node: its body stops simulating and its tweens pause; Resume restores both.
class Node_Pause {
public:
    static void Pause(Node* node);
    static void Resume(Node* node);
};

}  // namespace Kestrow
