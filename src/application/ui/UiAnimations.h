#pragma once

#include <functional>

#include "application/ui/UiStyle.h"
#include "platform/math/Vec2.h"

namespace Kestrow {
class Node;
}

namespace Kestrow::Application::Ui {

// The motions every popup shares. Each works on the nodes given and tolerates null ones.
class UiAnimations {
public:
    // The sequence names, so a caller can test or stop one.
    static constexpr const char* kEnter = "ui.enter";
    static constexpr const char* kExit = "ui.exit";
    static constexpr const char* kShake = "ui.shake";
    static constexpr const char* kGlow = "ui.glow";

    // Background fades from 0 to backgroundAlpha while the root, put 300 above rest, drops to rest
    // with an elastic ease over 0.3 s; then `then`.
    static void PopupEnter(Node* root, Node* background, platform::Vec2 rest, std::function<void()> then = {},
                           float backgroundAlpha = UiStyle::dim.a);
    // The reverse in 0.2 s: the root rises 300 above rest, the background fades out; then `then`.
    static void PopupExit(Node* root, Node* background, platform::Vec2 rest, std::function<void()> then = {});
    // Background white to dark grey, reward scales in from 0 with elastic-out, glow turns 10° a
    // second for as long as it lives.
    static void RewardReveal(Node* background, Node* reward, Node* glow, std::function<void()> then = {});
    // +10, -20, +20, -10 on x, 0.1 s each. A control already shaking is left to finish, so it
    // always comes back to where it started.
    static void ShakeRefusal(Node* control);
};

}  // namespace Kestrow::Application::Ui
