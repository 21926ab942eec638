/*
 * Builds the frame shared by the hub's full screens and runs their entrance and exit. BuildFrame
 * sets background, rootNode and rest, which both motions use, so it has to run before the first
 * show. The exit is asynchronous: hiding_ is set when it starts, and the node is destroyed once
 * the motion ends.
 */
#include "hub/screen/MergedScreen.h"

#include "application/ui/UiAnimations.h"
#include "application/ui/UiFactory.h"
#include "hub/screen/StoreLayout.h"
#include "platform/Object.h"
#include "platform/ui/RectTransform.h"

namespace Kestrow::Application {

using namespace Ui;

platform::Object* MergedScreen::MakeHost(platform::Object* canvas, const char* name) {
    platform::Object* o = UiFactory::MakeRect(canvas, name, {{0.5f, 0.5f}, {}, UiStyle::reference});
    o->getComponent<platform::RectTransform>()->stretch();
    return o;
}

platform::Object* MergedScreen::BuildFrame(std::string_view titleKey) {
    const StoreLayout& k = StoreLayout::Default();
    platform::Object* o = &object();
    CacheComponents();
    autocreate = false;
    background = UiFactory::MakeDim(o, "Background");
    rootNode = UiFactory::MakePanel(o, {.name = "Root", .place = {{0.5f, 0.5f}, k.panelPos, k.panelSize}});
    rest = k.panelPos;
    platform::Object* root = &rootNode->object();
    UiFactory::MakePanel(root, {.name = "Ribbon",
                                .sprite = "UI/title_1",
                                .blocksTouches = false,
                                .place = {{0.5f, 1.0f}, k.titlePos, {700, 150}}});
    UiFactory::MakeLabel(root, {.name = "Title",
                                .text = titleKey,
                                .localize = true,
                                .size = TextSize::Title,
                                .color = UiStyle::white,
                                .place = {{0.5f, 1.0f}, {k.titlePos.x, k.titlePos.y + 6}, {640, 110}}});
    return root;
}

bool MergedScreen::CustomShow() {
    hiding_ = false;
    Create(true);
    OnShow();
    // The node exists by now but has not moved yet, so a screen can fill in its content before it
    // is seen.
    OnShowing();
    Ui::UiAnimations::PopupEnter(rootNode, background, rest);
    return true;
}

bool MergedScreen::CustomHide() {
    // A second call during the exit counts as handled and starts nothing, so Destroy and OnHide
    // run once for each exit.
    if (hiding_) return true;
    hiding_ = true;
    Ui::UiAnimations::PopupExit(rootNode, background, rest, [this] {
        hiding_ = false;
        Destroy(true);
        OnHide();
    });
    return true;
}

}  // namespace Kestrow::Application
