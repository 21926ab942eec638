#pragma once

namespace Kestrow {

class Node;

// Fill amount (0..1) of the node's UI image.
class Node_Progress {
public:
    static float GetProgress(Node* node);
    static void SetProgress(Node* node, float value);
};

}  // namespace Kestrow
