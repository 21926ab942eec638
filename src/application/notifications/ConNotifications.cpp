/*
 * Makes a scene's banner layer and sees that banners take turns. Build creates the layer with its
 * banners and keeps a pointer to each. Show does not start a banner directly: it passes a callback
 * to Hide, which runs it at once when no banner is live, or hands it to the outgoing banner to run
 * after the exit. Both work through `current`, which stays null until a kind is first shown.
 */
#include "application/notifications/ConNotifications.h"

#include <string>
#include <utility>

#include "application/I18NManager.h"
#include "application/notifications/Notification.h"
#include "application/ui/UiFactory.h"
#include "framework/entities/Text.h"
#include "platform/Object.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace Kestrow::Application {

using Popups::Notification;

// A value cast from an unlisted number, such as 3, matches no case and ends in the same null as
// NONE.
Notification* ConNotifications::BannerOf(Type type) const {
    switch (type) {
        case Type::SCORE:
            return score;
        case Type::MISSION:
            return mission;
        case Type::UNLOCKENDLESS:
            return unlockEndLess;
        case Type::NEEDRANKWIN:
            return needRankWin;
        case Type::NOTENOUGHGOLD:
            return gold;
        case Type::NOTENOUGHDIAMOND:
            return diamond;
        case Type::NOEMPTYPLACE:
            return place;
        case Type::REMOVEERROR:
            return removeError;
        case Type::NONE:
            break;
    }
    return nullptr;
}

// Must accept the same values as the switch in BannerOf: 1, 2 and 5 to 10. A kind added as 11
// would count as no kind here, and Show would bring back the current banner instead.
bool ConNotifications::IsKind(Type type) {
    int v = static_cast<int>(type);
    return v == 1 || v == 2 || (v >= 5 && v <= 10);
}

void ConNotifications::Show(Type type) {
    // The choice waits in the callback because Hide still needs `current` to point at the outgoing
    // banner. The lambda holds a bare `this`, so the node must outlive a pending exit.
    Hide([this, type] {
        if (IsKind(type)) {
            current = BannerOf(type);
            if (current) current->Show();
        } else if (current) {
            current->Show();
        }
    });
}

void ConNotifications::Hide(std::function<void()> callback) {
    // A banner still sliding out counts as live: its exit restarts and ends in this callback,
    // so the newest request is the one that follows.
    if (current && current->states.create) {
        // The return leaves the callback to the banner; going on would also reach the direct call
        // below.
        current->Hide(std::move(callback));
        return;
    }
    // Calling an empty std::function would throw.
    if (callback) callback();
}

namespace {

using namespace Ui;

constexpr float kBannerHeight = 150.0f;
constexpr float kBannerIcon = 104.0f;
constexpr float kBannerPadding = 30.0f;

struct BannerLook {
    const char* name;
    const char* icon;
    bool good;  // news the player is glad of, not a refusal
};

Notification* makeBanner(platform::Object* parent, float w, const BannerLook& look, const std::string& text) {
    // Placed at the offset CustomShow slides in from, so a new banner already sits where its entry
    // begins.
    const Place place{{0.5f, 1.0f}, {0.0f, Notification::kHiddenY}, {w, kBannerHeight}};
    platform::Object* o = UiFactory::MakeRect(parent, look.name, place);
    PanelDesc back;
    back.name = "Back";
    back.sprite = UiStyle::panel;
    back.color = look.good ? UiStyle::bannerGood : UiStyle::bannerBad;
    back.blocksTouches = false;  // a banner never stands between the player and the game
    back.place = {{0.5f, 0.5f}, {}, place.size};
    UiFactory::MakePanel(o, back);
    // With w = 920 the icon's centre is at -460 + 30 + 52 = -378, so its left edge is one padding
    // in.
    UiFactory::MakeIcon(
        o, {"Icon",
            look.icon,
            UiStyle::white,
            {{0.5f, 0.5f}, {-w / 2 + kBannerPadding + kBannerIcon / 2, 0}, {kBannerIcon, kBannerIcon}}});
    LabelDesc ls;
    ls.name = "Text";
    ls.text = text;
    ls.color = look.good ? UiStyle::gold : UiStyle::white;
    ls.outline = true;
    ls.size = TextSize::Body;
    // With w = 920 the text runs from -460 + 60 + 104 = -296 to 460 - 30 = 430, so it is 726 wide
    // and centred on 67.
    const float left = -w / 2 + kBannerPadding * 2 + kBannerIcon;
    const float right = w / 2 - kBannerPadding;
    ls.place = {{0.5f, 0.5f}, {(left + right) / 2, 2.0f}, {right - left, kBannerHeight - 20.0f}};
    Entities::Text* label = UiFactory::MakeLabel(o, ls);
    if (label->components.text) label->components.text->bold = true;
    auto& banner = o->addComponent<Notification>();
    banner.CacheComponents();
    return &banner;
}

}  // namespace

// Texts are looked up once, here, and go into the labels as plain strings; a later change of
// language needs new banners or new label texts.
ConNotifications* ConNotifications::Build(platform::Object* parent, float width) {
    platform::Object* o = UiFactory::MakeRect(parent, "Notifications", {});
    o->getComponent<platform::RectTransform>()->stretch();
    auto& con = o->addComponent<ConNotifications>();
    con.CacheComponents();
    con.autocreate = true;
    con.score = makeBanner(o, width, {"Score", "UI/trophy", true},
                           I18NManager::Instance().GetValue("new best score"));
    con.mission = makeBanner(o, width, {"Mission", "UI/check", true},
                             I18NManager::Instance().GetValue("mission complete"));
    con.unlockEndLess = makeBanner(o, width, {"UnlockEndless", "UI/ticket", true},
                                   I18NManager::Instance().GetValue("endless mode unlocked"));
    con.needRankWin = makeBanner(o, width, {"NeedRankWin", "UI/crown", false},
                                 I18NManager::Instance().GetValue("win the rank contest first"));
    con.gold = makeBanner(o, width, {"Gold", UiStyle::coin, false},
                          I18NManager::Instance().GetValue("not enough gold"));
    con.diamond = makeBanner(o, width, {"Diamond", UiStyle::diamond, false},
                             I18NManager::Instance().GetValue("not enough diamonds"));
    con.place =
        makeBanner(o, width, {"Place", "UI/lock", false}, I18NManager::Instance().GetValue("no empty place"));
    con.removeError = makeBanner(o, width, {"RemoveError", "UI/recycle_bin", false},
                                 I18NManager::Instance().GetValue("this ball cannot be recycled yet"));
    return &con;
}

}  // namespace Kestrow::Application
