/*
 * Starts, stops and clears a node's trail renderer; a null node or one without that component is
 * left alone.
 */
#include "framework/Node_Trail.h"

#include "framework/Node.h"
#include "platform/render/TrailRenderer.h"

namespace Kestrow {

void Node_Trail::EnableTrail(Node* node, bool clear) {
    if (!node || !node->components.trailRenderer) return;
    if (clear) node->components.trailRenderer->clear();
    node->components.trailRenderer->emitting = true;
    node->components.trailRenderer->setEnabled(true);
}

void Node_Trail::DisableTrail(Node* node) {
    if (!node || !node->components.trailRenderer) return;
    // Only emission stops; the renderer stays enabled and its points are not cleared here.
    node->components.trailRenderer->emitting = false;
}

void Node_Trail::ClearTrail(Node* node) {
    if (node && node->components.trailRenderer) node->components.trailRenderer->clear();
}

}  // namespace Kestrow
