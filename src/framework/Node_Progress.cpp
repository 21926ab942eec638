/*
 * Maps progress onto the UI image's fillAmount without clamping; a node with no image reads 0 and
 * ignores writes.
 */
#include "framework/Node_Progress.h"

#include "framework/Node.h"
#include "platform/ui/Image.h"

namespace Kestrow {

float Node_Progress::GetProgress(Node* node) {
    return node && node->components.imageRenderer ? node->components.imageRenderer->fillAmount : 0.0f;
}

void Node_Progress::SetProgress(Node* node, float value) {
    if (node && node->components.imageRenderer) node->components.imageRenderer->fillAmount = value;
}

}  // namespace Kestrow
