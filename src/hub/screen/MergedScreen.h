#pragma once

#include <functional>
#include <string_view>

#include "framework/screens/Screen.h"
#include "platform/math/Vec2.h"

namespace platform {
class Object;
}

namespace Kestrow::Application {

class MergedController;

// Base of the hub's full screens (store, skins): a dim background and a root panel that enter
// and leave with the popups' motion, over the hidden hub screen.
class MergedScreen : public Kestrow::Screens::Screen {
public:
    MergedController* controller = nullptr;
    Node* background = nullptr;
    Node* rootNode = nullptr;
    platform::Vec2 rest{};  // rootNode's resting position

    bool CustomShow() override;
    bool CustomHide() override;
    // Shown and not on its way out.
    bool IsOpen() const { return states.create && !hiding_; }

    // A full-screen host object under `canvas` for a screen of this kind.
    static platform::Object* MakeHost(platform::Object* canvas, const char* name);
    // Lays out the frame every hub screen shares (dim background, panel, ribbon with the
    // translated title) and returns the panel's object, where the screen builds the rest.
    platform::Object* BuildFrame(std::string_view titleKey);

protected:
    // Runs after the screen is created and before its entrance motion.
    virtual void OnShowing() {}

private:
    bool hiding_ = false;
};

}  // namespace Kestrow::Application
