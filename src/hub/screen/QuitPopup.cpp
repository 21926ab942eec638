/*
 * Asks the player to confirm before the game closes. The build step ties three buttons to two
 * handlers: one button quits, while the green one and the corner cross both keep the game going.
 * Either handler starts the popup's exit, and the quit request is passed along as the callback of
 * that exit.
 */
#include "hub/screen/QuitPopup.h"

#include "application/I18NManager.h"
#include "application/ui/UiButton.h"
#include "application/ui/UiFactory.h"
#include "framework/entities/Text.h"
#include "platform/Engine.h"

namespace Kestrow::Application {

using namespace Ui;

QuitPopup* QuitPopup::build(platform::Object* canvas) {
    auto* p = UiFactory::MakePopup<QuitPopup>(canvas, "QuitPopup",
                                              {.name = "Root", .place = {{0.5f, 0.5f}, {0, 40}, {900, 640}}});
    platform::Object* root = &p->root->object();
    UiFactory::MakePanel(root, {.name = "Ribbon",
                                .sprite = "UI/title_1",
                                .blocksTouches = false,
                                .place = {{0.5f, 1.0f}, {0, 0}, {700, 150}}});
    p->title = UiFactory::MakeLabel(root, {.name = "Title",
                                           .text = I18NManager::Key("QUIT GAME?"),
                                           .localize = true,
                                           .size = TextSize::Title,
                                           .color = UiStyle::white,
                                           .place = {{0.5f, 1.0f}, {0, 6}, {660, 110}}});
    UiFactory::MakeIcon(root,
                        {.name = "Icon", .sprite = "UI/home", .place = {{0.5f, 0.5f}, {0, 110}, {150, 150}}});
    p->desc =
        UiFactory::MakeLabel(root, {.name = "Desc",
                                    .text = I18NManager::Key("Your progress is saved. Leave the game now?"),
                                    .localize = true,
                                    .place = {{0.5f, 0.5f}, {0, -30}, {740, 130}}});
    // The two answers are 400 wide with centres 215 either side of the middle, which leaves 30
    // between them and 35 to each edge of the 900 wide panel.
    p->btnQuit = UiFactory::MakeButton(root, {.name = "Quit",
                                              .sprite = UiStyle::buttonRed,
                                              .text = I18NManager::Key("QUIT"),
                                              .localize = true,
                                              .place = {{0.5f, 0.0f}, {-215, 110}, {400, 130}},
                                              .onClick = [p] { p->OnQuit(); }});
    p->btnStay = UiFactory::MakeButton(root, {.name = "Stay",
                                              .sprite = UiStyle::buttonGreen,
                                              .text = I18NManager::Key("PLAY ON"),
                                              .localize = true,
                                              .place = {{0.5f, 0.0f}, {215, 110}, {400, 130}},
                                              .onClick = [p] { p->OnStay(); }});
    p->btnClose = UiFactory::MakeButton(root, {.name = "Close",
                                               .sprite = UiStyle::buttonRed,
                                               .icon = UiStyle::close,
                                               .iconSize = 70,
                                               .place = {{1.0f, 1.0f}, {-20, -20}, {100, 100}},
                                               .onClick = [p] { p->OnStay(); }});
    return p;
}

void QuitPopup::Open() {
    // A popup that is still created is left alone, so repeated calls do not start the entrance
    // again.
    if (states.create) return;
    Show();
}

void QuitPopup::OnQuit() {
    // Once the exit has begun IsOpen is false, so a second tap, or a tap on another button, cannot
    // start another one.
    if (!IsOpen()) return;
    // Taken before the exit so that the callback holds the engine and does not need the popup,
    // which is on its way out by then.
    platform::Engine* engine = &this->engine();
    Hide([engine] { engine->requestQuit(); });
}

void QuitPopup::OnStay() {
    if (!IsOpen()) return;
    Hide();
}

}  // namespace Kestrow::Application
