/*
 * Access to the poolIndex that Node::Destroy passes to its pool.
 */
#pragma once

namespace Kestrow {

class Node;

class Node_Pool {
public:
    static void SetPoolIndex(Node* node, int index);
    static int GetPoolIndex(Node* node);
};

}  // namespace Kestrow
