#pragma once

namespace platform {
class Engine;
}

namespace Kestrow {

class Node;

// The back key (Escape, a phone's back button) offered to what is on screen: the shown popups
// and screens from the topmost (drawn last) down, each through its OnBack.
class BackPress {
public:
    // True when a shown popup or screen took the press.
    static bool Offer(platform::Engine& engine);
    // Presses the shown button named "Close" of `node` (not one of a popup or screen inside
    // it), if it can be pressed yet. False when it has none.
    static bool PressClose(Node& node);
};

}  // namespace Kestrow
