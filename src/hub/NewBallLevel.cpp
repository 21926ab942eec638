/*
 * Presents a newly unlocked ball in a popup: a turning glow first, then the ball with its name and
 * texts half a second later. build creates the parts once, and Show stores the ball and opens the
 * popup. OnOpened fills the labels, restarts the glow and schedules the reveal, and OnLeaving
 * takes the revealed group away again. The ball is kept as a plain pointer and read again at the
 * reveal, so it must outlive that delay.
 */
#include "hub/NewBallLevel.h"

#include <string>

#include "application/I18NManager.h"
#include "application/misc/BallDescription.h"
#include "application/misc/BallName.h"
#include "application/misc/KsBall.h"
#include "application/ui/UiBallView.h"
#include "application/ui/UiButton.h"
#include "application/ui/UiFactory.h"
#include "framework/Node_Rotation.h"
#include "framework/Tweener_Delay.h"
#include "framework/Tweener_Misc.h"
#include "framework/Tweener_Rotate.h"
#include "framework/entities/Text.h"
#include "hub/BallCard.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/ui/RectTransform.h"

namespace Kestrow::Application {

using namespace Ui;

namespace {
constexpr platform::Vec2 kPanel{900, 1080};
constexpr float kBallSize = 300;
// Shared by the glow and the ball, which keeps the glow centred behind the ball.
constexpr float kBallY = 120;
constexpr double kElementDelay = 0.5;
}  // namespace

NewBallLevel* NewBallLevel::build(platform::Engine& engine, platform::Object* parent) {
    platform::Engine::Batch batch(engine);
    platform::Object* o = UiFactory::MakeRect(parent, "NewBallLevel", {});
    o->getComponent<platform::RectTransform>()->stretch();
    auto& p = o->addComponent<NewBallLevel>();
    p.backgroundAlpha = 0.8f;
    platform::Object* root =
        p.BuildFrame(engine, kPanel, I18NManager::Instance().GetValue("NEW BALL UNLOCKED!"));
    p.nodeLight = UiFactory::MakeIcon(root, {.name = "Light",
                                             .sprite = UiStyle::glow,
                                             .color = UiStyle::gold,
                                             .place = {{0.5f, 0.5f}, {0, kBallY}, {640, 640}}});
    // Gathers everything that appears at the reveal, so one Create or Destroy handles it all. The
    // glow and the OK button hang on the frame instead and do not wait for it. The group is
    // centred and as large as the panel, so positions inside it match those on the frame.
    p.nodeElement = UiFactory::MakeGroup(root, "Element", {{0.5f, 0.5f}, {0, 0}, kPanel});
    p.nodeElement->autocreate = false;
    platform::Object* ele = &p.nodeElement->object();
    // From the top, the name covers y 325 to 425, the ball -30 to 270, the description -160 to -40
    // and the control line -230 to -170. The OK button's top edge is at -325. Labels are 900 - 140
    // = 760 wide, which leaves 70 on each side.
    p.texts.txtName = UiFactory::MakeLabel(ele, {.name = "Name",
                                                 .size = TextSize::Title,
                                                 .color = UiStyle::white,
                                                 .place = {{0.5f, 0.5f}, {0, 375}, {kPanel.x - 140, 100}}});
    p.nodeBall = UiBallView::Make(ele, "Ball", {{0.5f, 0.5f}, {0, kBallY}, {kBallSize, kBallSize}});
    p.texts.txtDesc = UiFactory::MakeLabel(ele, {.name = "Desc",
                                                 .size = TextSize::Body,
                                                 .color = UiStyle::ink,
                                                 .place = {{0.5f, 0.5f}, {0, -100}, {kPanel.x - 140, 120}}});
    p.texts.control = UiFactory::MakeLabel(ele, {.name = "Control",
                                                 .size = TextSize::Body,
                                                 .color = UiStyle::inkSoft,
                                                 .place = {{0.5f, 0.5f}, {0, -200}, {kPanel.x - 140, 60}}});
    p.btnOk = UiFactory::MakeButton(root, {.name = "Ok",
                                           .sprite = UiStyle::buttonGreen,
                                           .text = I18NManager::Key("OK"),
                                           .localize = true,
                                           .place = {{0.5f, 0.5f}, {0, -390}, {400, 130}},
                                           .onClick = [&p] { p.Hide(); }});
    return &p;
}

// The ball is stored before the popup opens, because OnOpened reads it.
void NewBallLevel::Show(Misc::KsBall* b) {
    ball = b;
    Popup::Show();
}

void NewBallLevel::OnOpened() {
    // Starts each opening with the group hidden, so the labels change out of sight and the delay
    // counts from an empty panel.
    if (nodeElement) nodeElement->Destroy(true);
    if (ball) {
        if (texts.txtName) texts.txtName->SetText(Misc::BallName::Text(*ball));
        if (texts.txtDesc) texts.txtDesc->SetText(Misc::BallDescription::Text(*ball));
        if (texts.control) texts.control->SetText(BallCard::ControlText(*ball));
    }
    if (nodeLight) {
        // The glow's loop has no end of its own, so the one from the last opening is stopped
        // before the angle is reset. Otherwise it would go on turning the node alongside the new
        // one.
        nodeLight->StopTweens(false);
        Node_Rotation::SetRotation(nodeLight, 0, 0, 0);
        // Two full turns in 8 seconds, or 90 degrees a second. The incremental loop carries on
        // from the angle reached, without end.
        nodeLight->Sequence({Tweener_Rotate::RotateBy(nodeLight, 8, 0, 0, 720),
                             Tweener_Misc::Loops(nodeLight, -1, platform::LoopType::Incremental)});
    }
    Sequence({Tweener_Delay::Delay(this, kElementDelay), Tweener_Misc::Finish(this, [this] {
                  // The popup can be closed within the half second, and the group must not appear
                  // after that.
                  if (!IsOpen()) return;
                  if (nodeElement) nodeElement->Create(true);
                  if (nodeBall) {
                      // The view gets its ball only once its group is created, and the spin starts
                      // after it has the ball to show.
                      nodeBall->SetBall(ball);
                      nodeBall->Spin();
                  }
              })});
}

// Hides the group as the popup leaves; the glow is left turning until the next OnOpened restarts
// it.
void NewBallLevel::OnLeaving() {
    if (nodeElement) nodeElement->Destroy(true);
}

}  // namespace Kestrow::Application
