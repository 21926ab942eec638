/*
 * Plays the run on its own by sending pointer events, as a finger would, and keeps scores for the
 * statistics. Each frame onUpdate first finishes a pending tap, then acts on the state: it starts
 * a run from the menu, steers during the game or presses a button on an end screen. Steering looks
 * up the track piece ahead of the ball and drags towards its centre. A tap is spread over two
 * frames, with Tap pressing and the next onUpdate releasing. All events use pointer 0, so the drag
 * is lifted outside a running game.
 */
#include "run/RunBot.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "application/Controller.h"
#include "application/KsData.h"
#include "application/ui/UiButton.h"
#include "framework/Pool.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "run/Character.h"
#include "run/Control.h"
#include "run/Elements.h"
#include "run/Environment.h"
#include "run/RunScreens.h"
#include "run/RunScreensUi.h"
#include "run/SlopeController.h"
#include "run/entities/Piece.h"
#include "run/entities/Tunnel.h"
#include "run/screens/Finish.h"
#include "run/screens/Revive.h"

namespace Kestrow::Application {

using State = Controller::State;

namespace {

// Stands for no piece, since any ordinary number, 0 included, is a possible x. Test it with isnan,
// as NaN never compares equal, not even to itself.
constexpr float kNone = std::numeric_limits<float>::quiet_NaN();

// How far along z a piece of a pool reaches from its origin.
float reach(const Elements& e, const Kestrow::Pool* pool, const Kestrow::Node* n) {
    if (pool == e.plate) return 12.0f;
    if (pool == e.finishPlate) return 60.0f;
    // Disks are stretched along z, so their reach follows the scale: a scale of 3 gives 60.
    if (pool == e.diskCircle || pool == e.diskDiamond || pool == e.diskTriangle)
        return 20.0f * n->transform().localScale().z;
    // A node that is no Piece, or has no length set, counts as 20 long.
    auto* piece = dynamic_cast<const Entities::Piece*>(n);
    return piece && piece->leng > 0 ? piece->leng : 20.0f;
}

}  // namespace

float RunBot::TargetX(float z) const {
    return PieceAt(z, nullptr);
}

// Finds the live piece covering z and returns the x to aim for on it, or kNone. kind is optional
// and is set to none before the search, so it is valid on every return.
float RunBot::PieceAt(float z, const char** kind) const {
    if (kind) *kind = "none";
    if (!controller || !controller->elements) return kNone;
    const Elements& e = *controller->elements;
    const Kestrow::Pool* pools[] = {e.plate,          e.thinSlope,   e.thinSlopeS,   e.rollerEnd,
                                    e.diskCircle,     e.diskDiamond, e.diskTriangle, e.tunnels,
                                    e.tunnelLongLong, e.plateCircle, e.finishPlate,  e.begin};
    float best = kNone;
    float bestStart = -1e9f;
    for (const Kestrow::Pool* pool : pools) {
        if (!pool) continue;
        // The index is that of the last used slot, hence the inclusive bound.
        for (int i = 0; i <= pool->parameters.index; ++i) {
            Kestrow::Node* n = pool->elements[static_cast<size_t>(i)];
            if (!n->states.create) continue;
            platform::Vec3 p = n->transform().position();
            // Allows 2 units before the origin: a plate at z 100 covers 98 to 112.
            if (z < p.z - 2 || z > p.z + reach(e, pool, n)) continue;
            // The piece laid last at this z is the one underneath (later pieces start further on).
            if (p.z < bestStart) continue;
            bestStart = p.z;
            float x = p.x;
            if (pool == e.thinSlopeS) {
                // The S-shaped slope swings once over 60 units, 4 to either side: 15 units in, t
                // is 0.25 and x shifts by +4; at 45 units it shifts by -4.
                float t = (z - p.z) / 60.0f;
                x += std::sin(t * 6.2832f) * 4;
            } else if (pool == e.tunnels) {
                auto* t = static_cast<Entities::Tunnel*>(n);
                // With just one side part active the way lies off centre, so the aim moves 2.2
                // away from that part. With both or neither it stays in the middle.
                bool l = t->left && t->left->activeSelf();
                bool r = t->right && t->right->activeSelf();
                if (l && !r) x += 2.2f;
                if (r && !l) x -= 2.2f;
            }
            best = x;
            if (kind) *kind = pool->object().name().c_str();
        }
    }
    return best;
}

// Turns the wanted x into a drag. The first call only presses, and later calls move the finger
// relative to that press.
void RunBot::Steer() {
    Character* ball = controller->character;
    Control* control = controller->control;
    if (!ball || !control || !ball->states.create) return;
    platform::EventSystem& events = engine().events();
    float width = controller->GetWidth();
    float y = controller->GetHeight() * 0.6f;
    platform::Vec3 b = ball->transform().position();
    float target = TargetX(b.z + lookAhead);
    // Over a gap there may be nothing ahead, so the piece under the ball is used instead. With
    // none there either, the finger stays where it is.
    if (std::isnan(target)) target = TargetX(b.z);
    if (std::isnan(target)) return;
    if (!pressed_) {
        pressX_ = width / 2;
        // The drag is measured from the ball's place at the press, so both are stored together.
        pressBallX_ = b.x;
        events.pointerDown(0, {pressX_, y});
        pressed_ = true;
        lastMoveX_ = pressX_;
        return;
    }
    // With a press at 540, the ball then at x 0, a target of 2 and a scale of 40, the finger goes
    // to 540 + 2 * 40 = 620.
    float px = pressX_ + (target - pressBallX_) * control->scale;
    // The drag would leave the screen, so the finger is lifted. The next call presses again in the
    // middle, with the ball's current x as the new base.
    if (px < 1 || px > width - 1) {
        events.pointerUp(0, {pressX_, y});
        pressed_ = false;
        return;
    }
    // A finger held still reports no move.
    if (std::fabs(px - lastMoveX_) < 0.5f) return;
    lastMoveX_ = px;
    events.pointerMove(0, {px, y});
}

// Sends only the press and remembers the button for the release. Returns false, with nothing sent,
// for a button that is null, hidden or without a RectTransform.
bool RunBot::Tap(platform::Object* button) {
    auto* rt = button ? button->getComponent<platform::RectTransform>() : nullptr;
    if (!rt || !button->activeInHierarchy()) return false;
    platform::Vec2 at = rt->screenRect().center();
    engine().events().pointerDown(0, at);
    tapping_ = button;
    return true;
}

namespace {

// The first shown widget named `name` under `o` (depth first).
platform::Object* findShown(platform::Object* o, const char* name) {
    // A hidden object ends the search of its whole branch.
    if (!o || !o->activeInHierarchy()) return nullptr;
    if (o->name() == name) return o;
    platform::Transform& t = o->transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (platform::Object* hit = findShown(&t.child(i)->object(), name)) return hit;
    return nullptr;
}

}  // namespace

// Needs the root controller and the run controller to be set; onUpdate checks both before calling.
void RunBot::PressScreenButton() {
    auto* ui = dynamic_cast<RunScreensUi*>(controller->screens);
    // Counts the frames spent on an end screen and holds back until buttonWaitFrames is reached,
    // so the screen is up for a while before anything is pressed.
    if (!ui || ++screenFrames_ < buttonWaitFrames) return;
    Controller* root = Controller::instance;
    if (root->state == State::GAMEWIN) {
        // The card draw, the mission reward and the new-ball popup after a win are closed as a
        // player would. With a hub, the new ball's popup then leads there; the hub's play button
        // (pressed by the hub side of this bot, see HubBot::playRun) brings the run back.
        for (const char* popup : {"Canvas/RunPopups/GachaPop", "Canvas/RunPopups/CurrencyMission",
                                  "Canvas/RunPopups/UnlockIndex"}) {
            // A popup that is not shown yields null, which Tap turns into false, and the loop
            // tries the next one.
            if (Tap(findShown(engine().find(popup), "Close"))) {
                screenFrames_ = 0;
                return;
            }
        }
        return;
    }
    Ui::UiButton* button = nullptr;
    if (root->state == State::REVIVE && ui->revive) button = ui->revive->buttons.action;
    if (root->state == State::FINISH && ui->finish) {
        // After ENDLESS the finish screen leads to the hub, where this bot cannot play: it stays on
        // the finish screen. Without a hub it comes back to the run's menu as the hub's play would.
        KsData* c = root->counter;
        if (c && c->gameType == KsData::GameType::ENDLESS) {
            screenFrames_ = 0;
            if (!engine().scenes().hasScene("Menu")) root->ChangeState(State::MENU);
            return;
        }
        button = ui->finish->buttons.restart;
    }
    // The count starts over only after a successful tap; a button not yet visible is tried again
    // on the next frame.
    if (button && Tap(&button->object())) screenFrames_ = 0;
}

void RunBot::onUpdate() {
    Controller* root = Controller::instance;
    if (!root || !controller) return;
    // The release takes a frame of its own, so no steering or new tap mixes with it.
    if (tapping_) {
        auto* rt = tapping_->getComponent<platform::RectTransform>();
        engine().events().pointerUp(0, rt ? rt->screenRect().center() : platform::Vec2{});
        tapping_ = nullptr;
        return;
    }
    KsData* c = root->counter;
    if (c) {
        // Keeps the last score above 0, so the counter going back to 0 for a new run does not wipe
        // it.
        lastScore_ = c->values.score.current > 0 ? c->values.score.current : lastScore_;
        if (c->values.score.current > bestScore_) bestScore_ = c->values.score.current;
    }
    if (root->state == State::MENU) {
        if (++menuFrames_ >= menuWaitFrames && controller->screens) {
            menuFrames_ = 0;
            // The mode has to change before Play, so that the run starts as endless.
            if (endless && c && c->gameType != KsData::GameType::ENDLESS && controller->environment)
                controller->environment->ChangeGameType(1);
            controller->screens->Play();
        }
        return;
    }
    menuFrames_ = 0;
    // Logs a death once, on the first LOSE frame, by comparing with the state stored from the
    // frame before.
    if (root->state == State::LOSE && lastState_ != static_cast<int>(State::LOSE) && controller->character) {
        platform::Vec3 b = controller->character->transform().position();
        const char* kind = "none";
        float x = PieceAt(b.z, &kind);
        LOG_DEBUG("bot: died at (%.1f, %.1f, %.1f), piece %s at x %.1f, level %d", b.x, b.y, b.z, kind, x,
                  c ? c->values.level : 0);
    }
    lastState_ = static_cast<int>(root->state);
    if (root->state == State::REVIVE || root->state == State::FINISH || root->state == State::GAMEWIN) {
        PressScreenButton();
    } else {
        screenFrames_ = 0;
    }
    if (root->state == State::GAME && !controller->IsPause()) {
        Steer();
    } else if (pressed_) {
        // Lifts the finger when the game pauses or ends, so no drag is left open and the next one
        // starts from a new press.
        engine().events().pointerUp(0, {pressX_, controller->GetHeight() * 0.6f});
        pressed_ = false;
    }
}

// Gathers the controller's counts, the current level and the bot's own scores. Values whose source
// is missing keep the defaults of Stats.
RunBot::Stats RunBot::GetStats() const {
    Stats s;
    if (controller) {
        s.games = controller->stats.games;
        s.wins = controller->stats.wins;
        s.deaths = controller->stats.deaths;
        s.gems = controller->stats.gems;
        s.wonLevel = controller->stats.wonLevel;
    }
    if (Controller::instance && Controller::instance->counter)
        s.level = Controller::instance->counter->values.level;
    s.bestScore = bestScore_;
    s.lastScore = lastScore_;
    return s;
}

// Returns null when the scene has no SlopeController. A second call gives back the bot already
// attached, without reading the environment variable again.
RunBot* AttachRunBot(platform::Engine& engine) {
    platform::Object* o = engine.find("SlopeController");
    auto* sc = o ? o->getComponent<SlopeController>() : nullptr;
    if (!sc) return nullptr;
    if (auto* existing = o->getComponent<RunBot>()) return existing;
    auto& bot = o->addComponent<RunBot>();
    bot.controller = sc;
    if (const char* game = std::getenv("ROLLMERGE_RUN_BOT_GAME")) {
        if (std::strcmp(game, "endless") == 0) {
            bot.endless = true;
        } else if (std::strcmp(game, "normal") != 0) {
            LOG_WARN("ROLLMERGE_RUN_BOT_GAME='%s' is neither 'normal' nor 'endless': the bot plays normal",
                     game);
        }
    }
    return &bot;
}

}  // namespace Kestrow::Application
