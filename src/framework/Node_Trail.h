#pragma once

namespace Kestrow {

class Node;

class Node_Trail {
public:
    // clear: forget the points laid so far (after a jump of the node).
    static void EnableTrail(Node* node, bool clear);
    static void DisableTrail(Node* node);
    static void ClearTrail(Node* node);
};

}  // namespace Kestrow
