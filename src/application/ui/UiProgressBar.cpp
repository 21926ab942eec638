/*
 * Drives the bar's fill either at once or through a tween; while fill is null the setters do
 * nothing and the getter returns 0.
 */
#include "application/ui/UiProgressBar.h"

#include <algorithm>

#include "framework/Node_Progress.h"
#include "framework/Tweener_Progress.h"

namespace Kestrow::Application::Ui {

void UiProgressBar::SetValue(float value) {
    if (fill) Node_Progress::SetProgress(fill, std::clamp(value, 0.0f, 1.0f));
}

float UiProgressBar::GetValue() const {
    return fill ? Node_Progress::GetProgress(fill) : 0.0f;
}

void UiProgressBar::TweenTo(float value, double time) {
    if (!fill) return;
    // Earlier tweens stop first, so they cannot keep pulling the fill elsewhere.
    fill->StopTweens(false);
    fill->Sequence({Tweener_Progress::Progress(fill, time, std::clamp(value, 0.0f, 1.0f))});
}

}  // namespace Kestrow::Application::Ui
