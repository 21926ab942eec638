/*
 * Plays a small ad network inside the game: a rewarded video, a promotional panel and a rating
 * dialog, each on its own engine canvas. Frame callbacks and taps drive the pieces, while listener
 * events are posted to the AdEventThread and delivered through a shared ListenerSlot, so they can
 * run after the ad object is gone. overlay_ and rating_ point at the open pieces, and onGone
 * clears them when the engine destroys one. A video must be loaded before each play, because
 * play() uses up the loaded state.
 */
#include "platform/ads/DesktopAdNetwork.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Services.h"
#include "platform/ads/AdUi.h"
#include "platform/ads/ListenerSlot.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace platform {

namespace {

// Relative order matters as well: the video covers the rating dialog, which covers the promotional
// panel.
constexpr int kOverlaySortOrder = 32000;  // above every game canvas
constexpr int kRatingSortOrder = 31000;
constexpr int kPromoSortOrder = 30000;
const Color kBackdrop = Color::hex(0x101626, 0.92f);
const Color kTrack = Color::hex(0x3a4258);
const Color kAccent = Color::hex(0xffc83d);

}  // namespace

// ---------------------------------------------------------------------------------------------
// Rewarded video

class DesktopAdNetwork::Video : public RewardedVideoAd {
public:
    explicit Video(DesktopAdNetwork& network)
        : network_(network), slot_(std::make_shared<ListenerSlot<RewardedVideoListener>>()) {}
    // Queued jobs keep the slot alive through their own references, so the listener has to be
    // taken out here.
    ~Video() override { slot_->set(nullptr); }

    void setListener(RewardedVideoListener* listener) override { slot_->set(listener); }

    void load() override {
        // A loaded video returns before loading_ is touched; otherwise exchange() claims the load,
        // and a second call finds it claimed. An ignored call posts no event.
        if (playable_->load() || loading_->exchange(true)) return;  // one load at a time
        // The job captures these shared pointers instead of this, since the Video may be deleted
        // before the delay has passed.
        auto slot = slot_;
        auto playable = playable_;
        auto loading = loading_;
        network_.events().post(
            [slot, playable, loading] {
                // playable is set before loading is cleared, so no load() in between can find both
                // false and queue a second load. Both come before the callback, so a listener that
                // asks isPlayable() gets the new state.
                playable->store(true);
                loading->store(false);
                slot->call([](auto& l) { l.onVideoPlayable(); });
            },
            kLoadDelay);
    }

    bool isPlayable() const override { return playable_->load(); }

    void play() override {
        auto slot = slot_;
        AdEventThread& events = network_.events();
        // The overlay is tested first: a play refused because another video is open leaves this
        // one loaded, as only exchange(false) uses it up.
        if (network_.overlay() || !playable_->exchange(false)) {
            events.post([slot] { slot->call([](auto& l) { l.onVideoShowFail(kAdErrorNotReady); }); });
            return;
        }
        // The overlay can outlast this Video, so its callbacks hold the slot and the event thread,
        // not this.
        network_.openOverlay(
            [slot, &events] { events.post([slot] { slot->call([](auto& l) { l.onVideoComplete(); }); }); },
            [slot, &events] { events.post([slot] { slot->call([](auto& l) { l.onVideoClose(); }); }); });
        // Queued ahead of the complete and close events: those are posted only from later frames
        // or taps, and jobs with equal due times keep their order.
        events.post([slot] { slot->call([](auto& l) { l.onVideoStart(); }); });
    }

private:
    DesktopAdNetwork& network_;
    SharedListenerSlot<RewardedVideoListener> slot_;
    std::shared_ptr<std::atomic<bool>> playable_ = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<std::atomic<bool>> loading_ = std::make_shared<std::atomic<bool>>(false);
};

// Runs the click handler of the piece's own button, so the back key and a tap take the same path.
// One call deals with one piece, and the key counts as used whenever a piece is open, even if its
// button is not found.
bool DesktopAdNetwork::back() {
    // The video first: it is drawn above the rating dialog.
    for (auto [ui, button] : {std::pair{overlay_, "Close"}, std::pair{rating_, "Panel/Later"}}) {
        if (!ui) continue;
        // These names must match those given to makeButton() when the pieces are built.
        Object* o = ui->object().find(button);
        AdButton* b = o ? o->getComponent<AdButton>() : nullptr;
        if (b && b->onClick) b->onClick();
        return true;
    }
    return false;
}

// Builds the whole overlay, then leaves it to onFrame. After kVideoSeconds completed runs once,
// and kAutoCloseSeconds later the overlay closes itself. The close button works from the start;
// used before the end, it leads to closed without completed.
AdUiRoot* DesktopAdNetwork::openOverlay(std::function<void()> completed, std::function<void()> closed) {
    Engine& e = engine_;
    Object* root = adui::makeCanvas(e, "AdVideoOverlay", kOverlaySortOrder);
    auto& ui = root->addComponent<AdUiRoot>();

    Image& backdrop = adui::makeRect(e, root, "Backdrop", {0, 0}, {0, 0}, kBackdrop);
    adui::rectOf(backdrop.object()).stretch();  // also keeps taps off the game below

    Image& panel = adui::makeRect(e, root, "Panel", {860, 860}, {0, 80}, adui::cycleColor(0));
    adui::dress(e, panel, look_.panel);
    Object* p = &panel.object();
    adui::makeLabel(e, p, "Title", "ROLLMERGE", {800, 160}, {0, 250}, 120);
    adui::makeLabel(e, p, "Tagline", "Merge balls. Roll the track!", {800, 90}, {0, 120}, 54);
    const bool pictures = !look_.pictures.empty();
    Image& ball =
        adui::makeRect(e, p, "Ball", pictures ? Vec2{260, 260} : Vec2{150, 150}, {0, -120}, Color::white());
    Label& reward =
        adui::makeLabel(e, p, "Reward", "Watch to the end for your reward", {800, 80}, {0, -330}, 40);

    // The countdown and progress bar hang from the root, not the panel, so the panel's pulsing
    // scale does not move them.
    Label& countdown = adui::makeLabel(e, root, "Countdown", "", {700, 100}, {0, -520}, 64, kAccent);
    Image& back = adui::makeRect(e, root, "ProgressBack", {860, 48}, {0, -620}, kTrack);
    adui::dress(e, back, look_.progressBack);
    Image& fill = adui::makeRect(e, root, "ProgressFill", {860, 48}, {0, -620}, kAccent);
    if (!look_.progressFill.empty()) {
        fill.sprite = look_.progressFill;
        fill.color = Color::white();
    }
    // Progress is shown through fillAmount, so the bar keeps its full rectangle and is revealed
    // from 0 to 1.
    fill.type = ImageType::Filled;
    fill.fillMethod = FillMethod::Horizontal;
    fill.fillAmount = 0.0f;

    struct State {
        float elapsed = 0.0f;
        float sinceEnd = 0.0f;
        bool completed = false;
        bool closed = false;
        int shownLeft = -1;  // the countdown text is rebuilt only when its number changes
    };
    // Shared by the frame callback and both copies of the close handler, so a tap and the
    // automatic close cannot both report the end.
    auto state = std::make_shared<State>();
    auto close = [root, state, closed] {
        if (state->closed) return;
        // Set before closed() runs, so a callback that leads back here returns at once.
        state->closed = true;
        if (closed) closed();
        root->destroy();
    };
    AdButton& x = adui::makeButton(e, root, "Close", look_.closeIcon.empty() ? "X" : "", {120, 120},
                                   {-40, -40}, Color::hex(0x000000, 0.55f), close);
    if (!look_.closeIcon.empty()) {
        Image* icon = x.object().getComponent<Image>();
        adui::dress(e, *icon, look_.closeIcon);
        icon->color = Color::white();
    }
    RectTransform& xr = adui::rectOf(x.object());
    // Anchor and pivot both go to the top-right corner, so (-40, -40) puts the button's own corner
    // 40 units in from the canvas edges.
    xr.setAnchors({1, 1}, {1, 1});
    xr.pivot = {1, 1};

    // A copy, so the running overlay does not depend on look_.
    std::vector<std::string> shown = look_.pictures;
    ui.onFrame = [state, close, completed, &panel, &ball, &countdown, &fill, &reward, shown](float dt) {
        if (state->closed) return;
        state->elapsed += dt;
        float t = state->elapsed;
        // The "video": a pulsing panel that changes colour and a ball rolling across it.
        panel.color = adui::cycleColor(t);
        panel.transform().setLocalScale(Vec3{1.0f, 1.0f, 1.0f} * (1.0f + 0.03f * std::sin(t * 6.0f)));
        RectTransform& br = adui::rectOf(ball.object());
        // The ball swings 300 units to each side and bounces between -120 and -80. The bounce runs
        // at twice the swing's rate, so the ball is lowest at the centre and at both ends.
        br.anchoredPosition = {300.0f * std::sin(t * 2.2f), -120.0f + 40.0f * std::abs(std::sin(t * 4.4f))};
        if (shown.empty()) {
            ball.color = adui::cycleColor(t + 1.5f, 0.9f);
        } else {
            // A new ball every 0.6 s, spinning as it rolls.
            const std::string& picture = shown[static_cast<size_t>(t / 0.6f) % shown.size()];
            // With two pictures, t = 1.5 gives step 2 and so the first picture again. The sprite
            // is assigned only when it changes.
            if (ball.sprite != picture) ball.sprite = picture;
            ball.transform().setLocalEulerAngles({0, 0, -std::sin(t * 2.2f) * 160.0f});
        }
        float progress = std::min(1.0f, t / kVideoSeconds);
        fill.fillAmount = progress;
        if (!state->completed) {
            // Rounded up, so 0.2 s before the end still reads 1.
            int left = std::max(static_cast<int>(std::ceil(kVideoSeconds - t)), 0);
            if (left != state->shownLeft) {
                state->shownLeft = left;
                countdown.text = "Reward in " + std::to_string(left);
            }
            if (t >= kVideoSeconds) {
                // Set before the callback, so completed is reported once; later frames skip this
                // block and count towards the automatic close.
                state->completed = true;
                countdown.text = "Reward earned!";
                reward.text = "Thanks for watching";
                if (completed) completed();
            }
            return;
        }
        state->sinceEnd += dt;
        if (state->sinceEnd >= kAutoCloseSeconds) close();
    };
    overlay_ = &ui;
    ui.onGone = [this, &ui] {
        // Clears the pointer only if it still names this overlay, so the late end of an old one
        // cannot hide a newer one.
        if (overlay_ == &ui) overlay_ = nullptr;
    };
    return &ui;
}

// ---------------------------------------------------------------------------------------------
// Promotional view

class DesktopAdNetwork::Promo : public PromoVideoView {
public:
    Promo(DesktopAdNetwork& network, int x, int y)
        : network_(network), slot_(std::make_shared<ListenerSlot<PromoVideoListener>>()), x_(x), y_(y) {}
    ~Promo() override {
        slot_->set(nullptr);
        if (ui_) {
            // onGone captures this, so it is removed before the object is destroyed.
            ui_->onGone = nullptr;
            ui_->object().destroy();
        }
    }

    void setListener(PromoVideoListener* listener) override { slot_->set(listener); }
    // Unlike the video's load(), this has no guard: each call posts another onPromoLoaded.
    void load() override {
        auto slot = slot_;
        auto ready = ready_;
        network_.events().post(
            [slot, ready] {
                ready->store(true);
                slot->call([](auto& l) { l.onPromoLoaded(); });
            },
            kLoadDelay);
    }
    void setPosition(int x, int y) override {
        x_ = x;
        y_ = y;
        if (ui_) place();
    }
    void show() override {
        // Built on the first show and kept through hide(). If the engine destroys the view, onGone
        // clears ui_ and the next show builds it again.
        if (!ui_) build();
        // Placed on each show, since the screen size may have changed while the view was hidden.
        place();
        ui_->object().setActive(true);
    }
    void hide() override {
        if (ui_) ui_->object().setActive(false);
    }
    bool isReadyToShow() const override { return ready_->load(); }
    bool isShown() const override { return ui_ && ui_->object().activeSelf(); }

private:
    static constexpr float kWidth = 320.0f;
    static constexpr float kHeight = 180.0f;

    void build() {
        Engine& e = network_.engine();
        Object* root = adui::makeCanvas(e, "AdPromoView", kPromoSortOrder);
        ui_ = &root->addComponent<AdUiRoot>();
        auto slot = slot_;
        AdEventThread& events = network_.events();
        AdButton& panel = adui::makeButton(
            e, root, "Panel", "", {kWidth, kHeight}, {0, 0}, adui::cycleColor(0),
            [slot, &events] { events.post([slot] { slot->call([](auto& l) { l.onPromoClicked(); }); }); });
        panelRect_ = &adui::rectOf(panel.object());
        adui::dress(e, *panel.object().getComponent<Image>(), network_.look().panel);
        // Anchored to the canvas's bottom-left corner, so that the point worked out in place() is
        // used as it is.
        panelRect_->setAnchors({0, 0}, {0, 0});
        panelRect_->pivot = {0, 1};  // the requested point is the view's top-left corner
        adui::makeLabel(e, &panel.object(), "Title", "ROLLMERGE", {300, 70}, {0, 30}, 52);
        Label& play = adui::makeLabel(e, &panel.object(), "Play", "PLAY NOW", {300, 50}, {0, -45}, 36);
        Image* face = panel.object().getComponent<Image>();
        ui_->onFrame = [face, &play, t = 0.0f](float dt) mutable {
            t += dt;
            face->color = adui::cycleColor(t);
            // The alpha swings between 0.2 and 1.
            play.color = Color::white().withAlpha(0.6f + 0.4f * std::sin(t * 5.0f));
        };
        ui_->onGone = [this] {
            ui_ = nullptr;
            panelRect_ = nullptr;
        };
    }

    // Needs a built view. The position is kept in screen pixels and converted to canvas units
    // here, with the current screen size.
    void place() {
        Engine& e = network_.engine();
        Canvas* canvas = ui_->object().getComponent<Canvas>();
        Vec2 at = canvas->screenToCanvas({static_cast<float>(x_), static_cast<float>(y_)}, e.screenWidth(),
                                         e.screenHeight());
        panelRect_->anchoredPosition = at;
    }

    DesktopAdNetwork& network_;
    SharedListenerSlot<PromoVideoListener> slot_;
    std::shared_ptr<std::atomic<bool>> ready_ = std::make_shared<std::atomic<bool>>(false);
    int x_;
    int y_;
    AdUiRoot* ui_ = nullptr;
    RectTransform* panelRect_ = nullptr;
};

// ---------------------------------------------------------------------------------------------

DesktopAdNetwork::DesktopAdNetwork(Engine& engine) : engine_(engine) {}

DesktopAdNetwork::~DesktopAdNetwork() {
    for (AdUiRoot* ui : {overlay_, rating_}) {
        if (!ui) continue;
        // These callbacks may refer to this network, so they are dropped before the engine gets to
        // destroy the object.
        ui->onGone = nullptr;
        ui->onFrame = nullptr;
        ui->object().setActive(false);  // no more taps on buttons that would reach this network
        ui->object().destroy();
    }
}

std::unique_ptr<RewardedVideoAd> DesktopAdNetwork::createRewardedVideo(int /*placementId*/) {
    return std::make_unique<Video>(*this);
}

std::unique_ptr<PromoVideoView> DesktopAdNetwork::createPromoView(int /*placementId*/, int x, int y) {
    return std::make_unique<Promo>(*this, x, y);
}

// Offers the dialog unless the player has rated or the delay since the first request is still
// running. Without preferences neither limit applies.
bool DesktopAdNetwork::showRatingDialogUntilPermit() {
    Preferences* prefs = services().preferences;
    Clock* clock = services().clock;
    int64_t now = clock ? clock->localNow() : Clock().localNow();
    if (prefs) {
        if (prefs->getInt(kRatedKey, 0) == 1) return false;
        // The first call only starts the waiting time, unless the delay is zero. It is saved at
        // once, so a restart does not begin the wait again.
        if (!prefs->hasKey(kFirstAskKey)) {
            prefs->setInt(kFirstAskKey, static_cast<int32_t>(now));
            prefs->save();
        }
        // A first request at 1000 with a delay of 2 hours blocks the dialog until 1000 + 7200 =
        // 8200.
        if (now < static_cast<int64_t>(prefs->getInt(kFirstAskKey, 0)) + ratingDelayHours_ * 3600LL)
            return false;
    }
    if (rating_) return true;  // already open

    Engine& e = engine_;
    Object* root = adui::makeCanvas(e, "AdRatingDialog", kRatingSortOrder);
    auto& ui = root->addComponent<AdUiRoot>();
    Image& dim = adui::makeRect(e, root, "Backdrop", {0, 0}, {0, 0}, Color::hex(0x000000, 0.6f));
    adui::rectOf(dim.object()).stretch();
    Image& box = adui::makeRect(e, root, "Panel", {760, 520}, {0, 0}, Color::hex(0xfdf6e3));
    adui::dress(e, box, look_.panel);
    Object* b = &box.object();
    adui::makeLabel(e, b, "Title", "Enjoying Rollmerge?", {700, 90}, {0, 170}, 58, Color::hex(0x30343f));
    Label& stars =
        adui::makeLabel(e, b, "Stars", "\u2605\u2605\u2605\u2605\u2605", {700, 120}, {0, 40}, 96, kAccent);
    // Closing stores nothing, so after "Later" the next call may show the dialog again without a
    // new delay.
    auto close = [root] { root->destroy(); };
    AdButton& rate = adui::makeButton(e, b, "Rate", "RATE", {300, 110}, {-170, -160}, Color::hex(0x3fb950),
                                      [close, prefs] {
                                          // The answer is stored and saved before closing, and
                                          // from then on the check at the top returns false.
                                          if (prefs) {
                                              prefs->setInt(kRatedKey, 1);
                                              prefs->save();
                                          }
                                          close();
                                      });
    AdButton& later =
        adui::makeButton(e, b, "Later", "LATER", {300, 110}, {170, -160}, Color::hex(0x8b93a7), close);
    // A button without a sprite keeps its plain colour; one with a sprite turns white, so that
    // colour does not tint the picture.
    for (auto [button, sprite] :
         {std::pair{&rate, &look_.confirmButton}, std::pair{&later, &look_.cancelButton}}) {
        if (sprite->empty()) continue;
        Image* face = button->object().getComponent<Image>();
        adui::dress(e, *face, *sprite);
        face->color = Color::white();
    }
    ui.onFrame = [&stars, t = 0.0f](float dt) mutable {
        t += dt;
        stars.transform().setLocalScale(Vec3{1, 1, 1} * (1.0f + 0.06f * std::sin(t * 4.0f)));
    };
    rating_ = &ui;
    // No comparison as for the overlay: a second dialog is not built while rating_ is set.
    ui.onGone = [this] { rating_ = nullptr; };
    return true;
}

// Reached through openUrl(), after the address was checked. SDL returns 0 when the system accepted
// the request, which does not mean that the page has opened.
bool DesktopAdNetwork::openCheckedUrl(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        LOG_WARN("ads: could not open %s: %s", url.c_str(), SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace platform
