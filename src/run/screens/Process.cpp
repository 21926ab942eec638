/*
 * Shows a turning wheel over a dimmed background and can hide it again after a pause. The Show()
 * overload here does not start that display; it only answers its callback. CustomShow() and
 * CustomHide() run the animation, and the hide ends by destroying the node and then calling
 * OnHide().
 */
#include "run/screens/Process.h"

#include "application/ui/UiFactory.h"
#include "framework/Node_Color.h"
#include "framework/Node_Scale.h"
#include "framework/Tweener_Color.h"
#include "framework/Tweener_Delay.h"
#include "framework/Tweener_Misc.h"
#include "framework/Tweener_Rotate.h"
#include "framework/Tweener_Scale.h"
#include "platform/Object.h"
#include "run/screens/RunScreenKit.h"

namespace Kestrow::Application::Popups {

using namespace Ui;

void Process::Show(int type, std::function<void(bool)> callback, int) {
    // Types outside 1 to 6, such as 0 or 7, and INCENTIVIZED return without calling the callback.
    // The remaining types get false before Show() returns.
    if (type < 1 || type > 6) return;
    if (type == static_cast<int>(Type::INCENTIVIZED)) return;
    if (callback) callback(false);
}

void Process::Hide(double pause, std::function<void()> callback) {
    // The lambda is mutable because moving the stored callback on to Popup::Hide() changes the
    // lambda's own copy.
    Sequence({Tweener_Delay::Delay(this, pause),
              Tweener_Misc::Finish(
                  this, [this, cb = std::move(callback)]() mutable { Popup::Hide(std::move(cb)); })});
}

bool Process::CustomShow() {
    Create(true);
    if (background) {
        Node_Color::SetFade(background, 0.0f);
        background->Sequence({Tweener_Color::Fade(background, 0.2, 1.0f)});
    }
    if (decoration) {
        decoration->StopTweens(false);
        decoration->Create(true);
        Node_Scale::SetScale(decoration, 0.0f);
        decoration->Sequence({RunScreenKit::InOutSine(Tweener_Scale::Scale(decoration, 0.2, 1.0f))});
        // Each round turns by a further -100 from where the last one ended: -100, -200, -300.
        // Linear easing keeps the speed even, so the joins between rounds do not show.
        decoration->Sequence(
            {Tweener_Rotate::RotateBy(decoration, 1.0, 0.0f, 0.0f, -100.0f).setEase(platform::Ease::Linear),
             Tweener_Misc::Loops(decoration, -1, platform::LoopType::Incremental)});
    }
    OnShow();
    return true;
}

bool Process::CustomHide() {
    if (background) background->Sequence({Tweener_Color::Fade(background, 0.2, 0.0f)});
    if (decoration) {
        decoration->StopTweens(false);
        decoration->Sequence({Tweener_Scale::Scale(decoration, 0.2, 0.0f)});
    }
    // The 0.3 delay outlasts both 0.2 tweens, so the node is not destroyed in the middle of its
    // fade.
    Sequence({Tweener_Delay::Delay(this, 0.3), Tweener_Misc::Finish(this, [this] {
                  Destroy(true);
                  OnHide();
              })});
    return true;
}

Process* Process::build(platform::Object* canvas) {
    Process* p = RunScreenKit::MakeScreen<Process>(canvas, "Process");
    p->background = UiFactory::MakeDim(&p->object(), "Background");
    p->decoration = UiFactory::MakeIcon(
        &p->object(), {.name = "Spinner", .sprite = "UI/wheel", .place = {{0.5f, 0.5f}, {0, 0}, {160, 160}}});
    return p;
}

}  // namespace Kestrow::Application::Popups
