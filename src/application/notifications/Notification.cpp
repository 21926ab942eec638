/*
 * Plays a banner's life as two tween sequences: the entry slides in, waits and calls Hide itself,
 * and the exit slides out and closes the popup. Undisturbed, that takes 0.6 + 1.0 + 0.4 = 2
 * seconds.
 */
#include "application/notifications/Notification.h"

#include "application/ui/UiStyle.h"
#include "framework/Node_Position.h"
#include "framework/Tweener_Delay.h"
#include "framework/Tweener_Misc.h"
#include "framework/Tweener_Move.h"

namespace Kestrow::Application::Popups {

using platform::Ease;
using Ui::UiStyle;

bool Notification::CustomShow() {
    Create(true);
    Node_Position::SetPosition(this, 0.0f, kHiddenY);
    Sequence({Tweener_Move::Move(this, kInTime, 0.0f, kShownY, 0.0f)
                  .setEase(Ease::OutElastic, UiStyle::elasticAmplitude, UiStyle::elasticPeriod),
              Tweener_Misc::Finish(this, [this] { OnShow(); }), Tweener_Delay::Delay(this, kStayTime),
              Tweener_Misc::Finish(this, [this] { Hide(); })});
    return true;
}

bool Notification::CustomHide() {
    // Ends an entry still running, whose delayed Hide would otherwise fire during the exit.
    StopTweens(false);
    Sequence({Tweener_Move::Move(this, kOutTime, 0.0f, kHiddenY, 0.0f)
                  .setEase(Ease::InElastic, UiStyle::elasticAmplitude, UiStyle::elasticPeriod),
              Tweener_Misc::Finish(this, [this] {
                  // Destroy comes before OnHide, so code reached from OnHide meets a banner
                  // already closed.
                  Destroy(true);
                  OnHide();
              })});
    return true;
}

}  // namespace Kestrow::Application::Popups
