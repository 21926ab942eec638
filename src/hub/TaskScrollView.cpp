/*
 * Scrolls a content rect directly with the drag, without inertia: SetRange fixes the limits, and
 * onDrag and ScrollToTop move the content and report through onScroll.
 */
#include "hub/TaskScrollView.h"

#include <algorithm>

#include "platform/Object.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/RectTransform.h"

namespace Kestrow::Application {

uint32_t TaskScrollView::pointerHandlers() const {
    return platform::kBeginDrag | platform::kDrag | platform::kEndDrag;
}

void TaskScrollView::onDrag(platform::PointerEvent& e) {
    auto* view = object().getComponent<platform::RectTransform>();
    if (!content || !view || view->sizeDelta.y <= 0) return;
    // Pixels per layout unit: a view 800 units high drawn 400 pixels high gives 0.5, so a drag of
    // 10 pixels moves the content 20 units.
    const float pixels = view->screenRect().height / view->sizeDelta.y;
    if (pixels <= 0) return;
    // Screen y grows downward: a drag up shows the rows further down the list.
    const float y = content->anchoredPosition.y - e.delta.y / pixels;
    content->anchoredPosition.y = std::clamp(y, top, std::max(top, bottom));
    if (onScroll) onScroll();
}

void TaskScrollView::ScrollToTop() {
    if (content) content->anchoredPosition.y = top;
    if (onScroll) onScroll();
}

void TaskScrollView::SetRange(int rows, float firstRow, float step, float view, float margin) {
    top = view * 0.5f - margin - firstRow;
    const float lastRow = firstRow - step * static_cast<float>(std::max(0, rows - 1));
    // With view 800, margin 100, firstRow 0 and step 150, top is 300 and ten rows give a bottom of
    // 1050. Three rows would give 0, which is raised to 300, so nothing scrolls.
    bottom = std::max(top, -view * 0.5f + margin - lastRow);
    if (content) content->anchoredPosition.y = std::clamp(content->anchoredPosition.y, top, bottom);
}

}  // namespace Kestrow::Application
