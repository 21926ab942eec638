#pragma once

#include <functional>

#include "application/ui/PopupFx.h"

namespace Kestrow::Application {

// The run's popups: the shared motions, plus the unlock celebrations and the rewarded video.
class RunPopupFx : public PopupFx {
public:
    // The unlock celebrations' entrance and exit (title from above, picture popping in, glow,
    // close button rising from below once the rest has played).
    static void UnlockEnter(Node* background, Node* decoration, Node* title, Node* element, Node* close);
    static void UnlockExit(Node* background, Node* decoration, Node* title, Node* element, Node* close);

    // A rewarded video through the root's ad facade; without one it counts as not watched.
    static void ShowVideo(std::function<void(bool)> done);
    // The analytics event "video" with the reason's name.
    static void VideoEvent(int videoType);
};

}  // namespace Kestrow::Application
