#pragma once

#include "platform/Component.h"

namespace Kestrow::Application {

class Control;

// The run's full-screen touch area: hands press, drag and release to the steering.
class TouchArea : public platform::Component {
public:
    Control* control = nullptr;

    uint32_t pointerHandlers() const override {
        return platform::kPointerDown | platform::kPointerUp | platform::kBeginDrag | platform::kDrag |
               platform::kEndDrag;
    }
    void onPointerDown(platform::PointerEvent&) override;
    void onPointerUp(platform::PointerEvent&) override;
    void onBeginDrag(platform::PointerEvent&) override;
    void onDrag(platform::PointerEvent&) override;
    void onEndDrag(platform::PointerEvent&) override {}
};

}  // namespace Kestrow::Application
