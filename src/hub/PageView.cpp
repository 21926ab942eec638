/*
 * Lets the base scroll view handle each drag event first, then calls the non-empty listeners in
 * their order.
 */
#include "hub/PageView.h"

namespace Kestrow::Application {

void PageView::onBeginDrag(platform::PointerEvent& e) {
    ScrollRect::onBeginDrag(e);
    for (auto& f : OnDragBegin)
        if (f) f();
}

void PageView::onEndDrag(platform::PointerEvent& e) {
    ScrollRect::onEndDrag(e);
    for (auto& f : OnDragEnd)
        if (f) f();
}

}  // namespace Kestrow::Application
