/*
 * Gives the run screens null-tolerant access to the shared game objects, along with common easings
 * and screen transitions. The getters go through Controller::instance on each call and keep
 * nothing themselves, so they follow the controller as it comes and goes. The transitions queue
 * tweens or a hide and return before these have ended, so follow-up work belongs in their
 * callbacks.
 */
#include "run/screens/RunScreenKit.h"

#include "application/Controller.h"
#include "application/KsData.h"
#include "framework/Node.h"
#include "framework/Tweener_Color.h"
#include "framework/Tweener_Misc.h"
#include "framework/audio/Music.h"
#include "framework/screens/Screen.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "run/Environment.h"
#include "run/SlopeController.h"

namespace Kestrow::Application {

Controller* RunScreenKit::Root() {
    return Controller::instance;
}

KsData* RunScreenKit::Counter() {
    return Controller::instance ? Controller::instance->counter : nullptr;
}

AdsManager* RunScreenKit::Ads() {
    return Controller::instance ? Controller::instance->adsManager : nullptr;
}

// Without a counter the run counts as not endless.
bool RunScreenKit::Endless() {
    KsData* c = Counter();
    return c && c->gameType == KsData::GameType::ENDLESS;
}

platform::AudioSource* RunScreenKit::MusicOf(SlopeController* controller) {
    return controller && controller->environment ? controller->environment->audio.menu : nullptr;
}

// The state is an int because the header only forward-declares Controller and so cannot name its
// nested State. Without a controller the call does nothing.
void RunScreenKit::ChangeState(int state) {
    if (Controller::instance) Controller::instance->ChangeState(static_cast<Controller::State>(state));
}

platform::TweenRef RunScreenKit::OutElastic(platform::TweenRef t) {
    return t.setEase(platform::Ease::OutElastic, 0.0f, 0.6f);
}

platform::TweenRef RunScreenKit::InElastic(platform::TweenRef t) {
    return t.setEase(platform::Ease::InElastic, 0.0f, 0.6f);
}

platform::TweenRef RunScreenKit::InOutSine(platform::TweenRef t) {
    return t.setEase(platform::Ease::InOutSine);
}

// An existing group is reused, so repeated calls add no second one. The components are cached
// again afterwards so that the node picks up a group added here.
Node* RunScreenKit::Fadeable(Node* node) {
    if (!node) return nullptr;
    if (!node->object().getComponent<platform::CanvasGroup>())
        node->object().addComponent<platform::CanvasGroup>();
    node->CacheComponents();
    return node;
}

float RunScreenKit::ScreenHeight(SlopeController* controller) {
    return controller ? controller->GetHeight() : 1920.0f;
}

platform::Object* RunScreenKit::makeScreenObject(platform::Object* parent, std::string name) {
    platform::Object* o = parent->engine().createObject(std::move(name), parent);
    o->addComponent<platform::RectTransform>().stretch();
    return o;
}

// With a layer, `middle` runs about 0.2 s later, when the layer is opaque; without one it runs
// before this call returns. Whatever it captures must outlive that wait.
void RunScreenKit::Cover(Node* foreground, std::function<void()> middle) {
    Node* fg = foreground;
    if (!fg) {
        middle();
        return;
    }
    fg->Create(true);
    fg->StopTweens(false);
    fg->Sequence({Tweener_Color::Fade(fg, 0.2, 1.0f), Tweener_Misc::Finish(fg, std::move(middle)),
                  Tweener_Color::Fade(fg, 0.2, 0.0f), Tweener_Misc::Finish(fg, [fg] { fg->Destroy(true); })});
}

bool RunScreenKit::LeaveForHub(Kestrow::Screens::Screen& screen, SlopeController* controller,
                               Node* background) {
    Controller* root = Root();
    if (!root) return false;
    // Checked before anything is changed, so on false the screen is still up and the music still
    // plays.
    if (!screen.engine().scenes().hasScene("Menu")) {
        LOG_WARN("run: no hub scene to go back to");
        return false;
    }
    root->PerloadScene("Menu");
    // The music stops and the background fades in from the hide callback, not at the moment of the
    // call.
    screen.Hide([controller, background] {
        Audio::Music::Stop(MusicOf(controller));
        if (!background) return;
        background->Create(true);
        background->StopTweens(false);
        background->Sequence({Tweener_Color::Fade(background, 0.2, 1.0f)});
    });
    return true;
}

}  // namespace Kestrow::Application
