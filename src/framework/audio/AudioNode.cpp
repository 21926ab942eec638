/*
 * Hangs the node under `parent` when OnStart runs.
 */
#include "framework/audio/AudioNode.h"

#include "framework/Node_Misc.h"

namespace Kestrow::Audio {

void Node::OnStart() { Node_Misc::SetParent(this, parent); }

}  // namespace Kestrow::Audio
