#include "hub/OpenBox.h"

#include "ads/UMConstants.h"
#include "application/I18NManager.h"
#include "application/ui/UiFactory.h"
#include "framework/Tweener_Misc.h"
#include "framework/Tweener_Rotate.h"
#include "framework/entities/Button.h"
#include "hub/ParkingManager.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/ui/Image.h"

namespace Kestrow::Application {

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
    platform::Object* box = Ui::UiFactory::MakeRect(root, "Box", {0, 120}, {260, 260});
    Ui::UiFactory::AddImage(box, "UI/gift_big");
    p.btnFree = Ui::UiFactory::MakePlainButton(root, "Video", {0, -220}, {420, 130}, "UI/button_green",
                                               i18n.GetValue("CLAIM") + " x5");
    p.btnTake = Ui::UiFactory::MakePlainButton(root, "Take", {0, -370}, {360, 110}, "UI/button_blue",
                                               i18n.GetValue("CLAIM"));
    p.btnFree->AddClick([&p] { p.Video(); });
    p.btnTake->AddClick([&p] { p.Take(); });
    return &p;
}

void OpenBox::Show(ParkingPlace* p) {
    place = p;
    Popup::Show();
}

void OpenBox::OnOpened() {
    inVideo_ = false;
    if (nodeLight) {
        nodeLight->StopTweens(false);
        nodeLight->Sequence({Tweener_Rotate::RotateBy(nodeLight, 8, 0, 0, 720),
                             Tweener_Misc::Loops(nodeLight, -1, platform::LoopType::Incremental)});
    }
}

void OpenBox::Take() {
    if (inVideo_ || !IsOpen()) return;
    if (ParkingManager::Instance) ParkingManager::Instance->OpenSpcBox(place, 1);
    Hide();
}

void OpenBox::Video() {
    if (inVideo_ || !IsOpen()) return;
    inVideo_ = true;
    if (ParkingManager::Instance) ParkingManager::Instance->inUpdateBoxAd = true;
    ShowVideo([this](bool ok) {
        inVideo_ = false;
        ParkingManager* mgr = ParkingManager::Instance;
        if (mgr) mgr->inUpdateBoxAd = false;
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
