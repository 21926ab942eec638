#pragma once

#include <functional>

#include "framework/Node.h"

namespace platform {
class Object;
}

namespace Kestrow::Application {

namespace Popups {
class Notification;
}

// The banners of one scene, one per kind. Showing a kind first slides out the banner on screen,
// so at most one is visible.
class ConNotifications : public Node {
public:
    enum class Type : int {
        NONE = 0,
        SCORE = 1,
        MISSION = 2,
        UNLOCKENDLESS = 5,
        NEEDRANKWIN = 6,
        NOTENOUGHGOLD = 7,
        NOTENOUGHDIAMOND = 8,
        NOEMPTYPLACE = 9,
        REMOVEERROR = 10,
    };

    Popups::Notification* score = nullptr;
    Popups::Notification* mission = nullptr;
    Popups::Notification* unlockEndLess = nullptr;
    Popups::Notification* needRankWin = nullptr;
    Popups::Notification* current = nullptr;  // the banner last shown
    Popups::Notification* gold = nullptr;
    Popups::Notification* diamond = nullptr;
    Popups::Notification* place = nullptr;
    Popups::Notification* removeError = nullptr;

    // The banner of a kind; NONE and values without a kind re-show the current one.
    virtual void Show(Type type);
    // Hides the current banner, then calls the callback (at once when none is on screen).
    virtual void Hide(std::function<void()> callback);

    // The banner of a kind, or null for NONE and values that name no kind.
    Popups::Notification* BannerOf(Type type) const;
    static bool IsKind(Type type);

    // A layer over the whole parent (put it last under the scene's canvas) with one banner per kind,
    // `width` wide (a scene with buttons in its top corners keeps its banners between them).
    static constexpr float kDefaultWidth = 920.0f;
    static ConNotifications* Build(platform::Object* parent, float width = kDefaultWidth);
};

}  // namespace Kestrow::Application
