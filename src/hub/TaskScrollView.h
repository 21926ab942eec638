#pragma once

#include <functional>

#include "platform/Component.h"

namespace platform {
class RectTransform;
}

namespace Kestrow::Application {

// Drags a tall content rect up and down inside a clipped viewport (the one-off tasks tab).
// Sits on the viewport; the content's y offset stays within [top, bottom].
class TaskScrollView : public platform::Component {
public:
    platform::RectTransform* content = nullptr;
    float top = 0.0f;                // content y showing the first row
    float bottom = 0.0f;             // content y showing the last row (>= top)
    std::function<void()> onScroll;  // after the content moved

    uint32_t pointerHandlers() const override;
    void onDrag(platform::PointerEvent& e) override;

    // Back to the first row.
    void ScrollToTop();
    // Limits for `rows` rows whose first sits at y firstRow, `step` apart, in a viewport of
    // height `view`; the first row is shown `margin` below the viewport's top.
    void SetRange(int rows, float firstRow, float step, float view, float margin);
};

}  // namespace Kestrow::Application
