#pragma once

#include <functional>
#include <string_view>

#include "platform/tween/TweenRef.h"

namespace Kestrow {

class Node;

// Operations on the node's current sequence. They return an empty handle so that they can stand
// in a Sequence({...}) list.
class Tweener_Misc {
public:
    // A callback at the current end of the sequence.
    static platform::TweenRef Finish(Node* node, std::function<void()> callback);
    // The sequence's completion callback.
    static platform::TweenRef Complete(Node* node, std::function<void()> callback);
    static platform::TweenRef Loops(Node* node) { return Loops(node, -1, platform::LoopType::Restart); }
    static platform::TweenRef Loops(Node* node, platform::LoopType type) { return Loops(node, -1, type); }
    // count -1 = forever.
    static platform::TweenRef Loops(Node* node, int count, platform::LoopType type);
    static platform::TweenRef Name(Node* node, std::string_view name);
};

}  // namespace Kestrow
