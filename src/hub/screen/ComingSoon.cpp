/*
 * Tells the player that a feature has yet to arrive, under that feature's own title, and reports
 * to the caller when the popup is dismissed. build makes the fixed parts, Open supplies the title
 * key and the callback, and both buttons lead to OnClose, which hands the callback on through
 * Hide.
 */
#include "hub/screen/ComingSoon.h"

#include "application/I18NManager.h"
#include "application/ui/UiButton.h"
#include "application/ui/UiFactory.h"
#include "framework/entities/Text.h"

namespace Kestrow::Application {

using namespace Ui;

ComingSoon* ComingSoon::build(platform::Object* canvas) {
    auto* p = UiFactory::MakePopup<ComingSoon>(
        canvas, "ComingSoon", {.name = "Root", .place = {{0.5f, 0.5f}, {0, 40}, {860, 760}}});
    platform::Object* root = &p->root->object();
    UiFactory::MakePanel(root, {.name = "Ribbon",
                                .sprite = "UI/title_1",
                                .blocksTouches = false,
                                .place = {{0.5f, 1.0f}, {0, 0}, {700, 150}}});
    // Created without text because Open fills it in for each feature; the other labels have fixed
    // keys.
    p->title = UiFactory::MakeLabel(root, {.name = "Title",
                                           .size = TextSize::Title,
                                           .color = UiStyle::white,
                                           .place = {{0.5f, 1.0f}, {0, 6}, {640, 110}}});
    UiFactory::MakeIcon(root, {.name = "Glow",
                               .sprite = UiStyle::glow,
                               .color = UiStyle::gold,
                               .place = {{0.5f, 0.5f}, {0, 90}, {420, 420}}});
    UiFactory::MakeIcon(root,
                        {.name = "Icon", .sprite = "UI/gift", .place = {{0.5f, 0.5f}, {0, 90}, {200, 200}}});
    UiFactory::MakeLabel(root, {.name = "Soon",
                                .text = I18NManager::Key("COMING SOON"),
                                .localize = true,
                                .size = TextSize::Title,
                                .color = UiStyle::gold,
                                .place = {{0.5f, 0.5f}, {0, -70}, {760, 100}}});
    p->desc =
        UiFactory::MakeLabel(root, {.name = "Desc",
                                    .text = I18NManager::Key("This part of the game arrives in an update"),
                                    .localize = true,
                                    .place = {{0.5f, 0.5f}, {0, -160}, {740, 110}}});
    p->btnOk = UiFactory::MakeButton(root, {.name = "Ok",
                                            .sprite = UiStyle::buttonGreen,
                                            .text = I18NManager::Key("OK"),
                                            .localize = true,
                                            .place = {{0.5f, 0.0f}, {0, 96}, {360, 130}},
                                            .onClick = [p] { p->OnClose(); }});
    p->btnClose = UiFactory::MakeButton(root, {.name = "Close",
                                               .sprite = UiStyle::buttonRed,
                                               .icon = UiStyle::close,
                                               .iconSize = 70,
                                               .place = {{1.0f, 1.0f}, {-20, -20}, {100, 100}},
                                               .onClick = [p] { p->OnClose(); }});
    return p;
}

void ComingSoon::Open(std::string featureKey, std::function<void()> onClosed) {
    // A call while the popup is up is ignored as a whole, so it cannot replace the title or the
    // callback of the caller who opened it.
    if (states.create) return;
    feature = std::move(featureKey);
    onClosed_ = std::move(onClosed);
    // Reads the member, since featureKey has been moved from by now.
    if (title) title->SetText(I18NManager::Instance().GetValue(feature));
    Show();
}

void ComingSoon::OnClose() {
    // A second tap once the popup is no longer open does not start another hide.
    if (!IsOpen()) return;
    Hide([this] {
        // The callback is moved out and the member cleared before the call, because done may open
        // this popup again and store a new callback. Clearing afterwards would wipe that one. The
        // explicit nullptr is needed because a moved-from std::function is not guaranteed to be
        // empty.
        auto done = std::move(onClosed_);
        onClosed_ = nullptr;
        if (done) done();
    });
}

}  // namespace Kestrow::Application
