/*
 * Passes pointer events on to the steering without their coordinates; the start of a drag and each
 * later step arrive as the same move call.
 */
#include "run/TouchArea.h"

#include "run/Control.h"

namespace Kestrow::Application {

void TouchArea::onPointerDown(platform::PointerEvent&) {
    if (control) control->OnPointerDown();
}

void TouchArea::onPointerUp(platform::PointerEvent&) {
    if (control) control->OnPointerUp();
}

void TouchArea::onBeginDrag(platform::PointerEvent&) {
    if (control) control->OnPointerMove();
}

void TouchArea::onDrag(platform::PointerEvent&) {
    if (control) control->OnPointerMove();
}

}  // namespace Kestrow::Application
