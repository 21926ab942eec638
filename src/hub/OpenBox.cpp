/*
 * Shows what a special box holds and opens it for one ball or, after a video, for five. Show
 * remembers the place of the box, OnOpened asks the manager which level that place gives, and Take
 * or Video passes the same place back to the manager before hiding the popup. While a video runs,
 * inVideo_ blocks both buttons and the manager's inUpdateBoxAd is raised.
 */
#include "hub/OpenBox.h"

#include <cstdio>
#include <string>

#include "ads/UMConstants.h"
#include "application/I18NManager.h"
#include "application/misc/KsBall.h"
#include "application/misc/KsFormat.h"
#include "application/ui/UiFactory.h"
#include "application/ui/UiVideoIcon.h"
#include "framework/Node_Misc.h"
#include "framework/Node_Size.h"
#include "framework/entities/Text.h"
#include "framework/Tweener_Misc.h"
#include "framework/Tweener_Rotate.h"
#include "framework/entities/Button.h"
#include "hub/ParkingManager.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/ui/Image.h"

namespace Kestrow::Application {

namespace {
constexpr float kBallSize = 320;  // the ball picture has a margin of its own
}  // namespace

OpenBox* OpenBox::build(platform::Engine& engine, platform::Object* parent) {
    platform::Engine::Batch batch(engine);
    platform::Object* o = Ui::UiFactory::MakeFill(parent, "OpenBox");
    auto& p = o->addComponent<OpenBox>();
    p.backgroundAlpha = 0.8f;
    auto& i18n = I18NManager::Instance();
    platform::Object* root = p.BuildFrame(engine, {860, 900}, i18n.GetValue("SPECIAL BOX"));
    platform::Object* light = Ui::UiFactory::MakeRect(root, "Light", {0, 120}, {520, 520});
    Ui::UiFactory::AddImage(light, "UI/glow");
    auto& lightNode = light->addComponent<Node>();
    lightNode.autocreate = true;
    p.nodeLight = &lightNode;
    platform::Object* box = Ui::UiFactory::MakeRect(root, "Box", {-100, 130}, {240, 240});
    Ui::UiFactory::AddImage(box, "UI/gift_big");
    // What the box holds: the ball itself beside the box, and in words.
    p.nodeBall = Ui::UiFactory::MakeIcon(
        root, {.name = "Ball", .sprite = "Skin/1", .place = {{0.5f, 0.5f}, {140, 125}, {kBallSize, kBallSize}}});
    // The level tag as the places wear it.
    platform::Object* tag = Ui::UiFactory::MakeRect(&p.nodeBall->object(), "Tag", {-95, 95}, {70, 70});
    // The tag is a child of the ball picture, so it moves with it; its offset of -95, 95 puts it
    // towards the upper left corner of the 320 wide ball.
    Ui::UiFactory::AddImage(tag, "UI/badge_level");
    p.texts.ballLv = Ui::UiFactory::MakeText(tag, "Lv", {0, 0}, {70, 70}, 36, "1");
    // Both lines are made without text here, because their level is known only when the popup
    // opens.
    p.texts.inside =
        Ui::UiFactory::MakeLabel(root, {.name = "Inside", .place = {{0.5f, 0.5f}, {0, -55}, {760, 70}}});
    p.texts.more = Ui::UiFactory::MakeLabel(root, {.name = "More",
                                                   .size = Ui::TextSize::Caption,
                                                   .color = Ui::UiStyle::inkSoft,
                                                   .place = {{0.5f, 0.5f}, {0, -120}, {760, 50}}});
    p.btnFree = Ui::UiFactory::MakePlainButton(root, "Video", {0, -220}, {420, 130}, "UI/button_green",
                                               i18n.GetValue("CLAIM") + " x5");
    Ui::UiVideoIcon::Add(&p.btnFree->object());
    p.btnTake = Ui::UiFactory::MakePlainButton(root, "Take", {0, -370}, {360, 110}, "UI/button_blue",
                                               i18n.GetValue("CLAIM"));
    p.btnFree->AddClick([&p] { p.Video(); });
    p.btnTake->AddClick([&p] { p.Take(); });
    return &p;
}

void OpenBox::Show(ParkingPlace* p) {
    // Kept for the whole showing: the level lookup and both ways of opening the box work on this
    // place.
    place = p;
    Popup::Show();
}

void OpenBox::OnOpened() {
    inVideo_ = false;
    ParkingManager* mgr = ParkingManager::Instance;
    // The second argument is the number of balls, 1 here and 5 for the video line below. Without a
    // manager the popup falls back to level 1.
    const int level = mgr ? mgr->SpcBoxLevel(place, 1) : 1;
    // The picture and texts are rebuilt only when the level changes. shownLevel_ starts at -1, so
    // the first opening fills them in.
    if (level != shownLevel_) {
        shownLevel_ = level;
        auto& i18n = I18NManager::Instance();
        // A level outside the ball table gives null; the old picture then stays, while the texts
        // still follow the level.
        if (const Misc::KsBall* ball = ParkingManager::BallOfLevel(level)) {
            char sprite[32];
            std::snprintf(sprite, sizeof sprite, "Skin/%s", ball->skinPic.c_str());
            Node_Misc::SetSprite(nodeBall, sprite);
            Node_Size::SetSize(nodeBall, kBallSize, kBallSize);  // a new picture brings its own size
        }
        if (texts.ballLv) texts.ballLv->SetValue(std::to_string(level));
        if (texts.inside)
            texts.inside->SetText(Misc::KsFormat(i18n.GetValue(I18NManager::Key("Inside: a level {0} ball")),
                                                 {std::to_string(level)}));
        if (texts.more && mgr)
            texts.more->SetText(
                Misc::KsFormat(i18n.GetValue(I18NManager::Key("CLAIM x5: five balls of level {0}")),
                               {std::to_string(mgr->SpcBoxLevel(place, 5))}));
    }
    if (nodeLight) {
        // Tweens from an earlier opening are stopped first, or a second rotation would be added to
        // one still running.
        nodeLight->StopTweens(false);
        // The loop has no end, and being incremental each pass carries on from the angle the last
        // one reached instead of jumping back.
        nodeLight->Sequence({Tweener_Rotate::RotateBy(nodeLight, 8, 0, 0, 720),
                             Tweener_Misc::Loops(nodeLight, -1, platform::LoopType::Incremental)});
    }
}

void OpenBox::Take() {
    // While a video runs, taking the single ball would use up the box that the video is about to
    // open for five.
    if (inVideo_ || !IsOpen()) return;
    if (ParkingManager::Instance) ParkingManager::Instance->OpenSpcBox(place, 1);
    Hide();
}

void OpenBox::Video() {
    if (inVideo_ || !IsOpen()) return;
    inVideo_ = true;
    // Raised for as long as the video runs and lowered in the callback whether the video succeeded
    // or not; leaving it set would make the manager believe an ad is still in progress.
    if (ParkingManager::Instance) ParkingManager::Instance->inUpdateBoxAd = true;
    ShowVideo([this](bool ok) {
        inVideo_ = false;
        ParkingManager* mgr = ParkingManager::Instance;
        if (mgr) mgr->inUpdateBoxAd = false;
        // On failure the box stays unopened and the popup stays up, so either button can be used
        // again.
        if (!ok) {
            Shake(btnTake);
            return;
        }
        if (mgr) mgr->OpenSpcBox(place, 5);
        VideoEvent(UMConstants::openSpcBox);
        Hide();
    });
}

}  // namespace Kestrow::Application
