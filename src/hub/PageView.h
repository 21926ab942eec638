#pragma once

#include <functional>
#include <vector>

#include "platform/ui/ScrollRect.h"

namespace Kestrow::Application {

// The skins carousel's scroll view: tells its listeners when a drag starts and ends, so the
// carousel can snap to a ball.
class PageView : public platform::ScrollRect {
public:
    std::vector<std::function<void()>> OnDragBegin;
    std::vector<std::function<void()>> OnDragEnd;

    void onBeginDrag(platform::PointerEvent& e) override;
    void onEndDrag(platform::PointerEvent& e) override;
};

}  // namespace Kestrow::Application
