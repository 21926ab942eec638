/*
 * Reads and writes a node's poolIndex; a null node reads as -1.
 */
#include "framework/Node_Pool.h"

#include "framework/Node.h"

namespace Kestrow {

void Node_Pool::SetPoolIndex(Node* node, int index) {
    if (node) node->poolIndex = index;
}

int Node_Pool::GetPoolIndex(Node* node) {
    return node ? node->poolIndex : -1;
}

}  // namespace Kestrow
