// The hub scene "Menu": camera and backdrop, the canvas, the economy (places, bin, pools), its
// popups, the currency bar, the hub screen with its guide, the placeholder and ticket popups and
// the banners. Every value the scene sets is named in `kLayout` and `kScene` below.
#include "hub/HubScene.h"

// The economy's popups name Popups::Popup: they come before the banners, which declare a
// Popups namespace of their own inside the game's namespace.
#include "hub/BoosterLayer.h"
#include "hub/GoldBuffLayer.h"
#include "hub/OfflineLayer.h"
#include "hub/OpenBox.h"
#include "hub/UpgradeAllBallLayer.h"
#include "hub/UpgradeLv.h"

#include "application/Controller.h"
#include "application/misc/DisplayCurrency.h"
#include "application/notifications/ConNotifications.h"
#include "application/ui/UiFactory.h"
#include "hub/BuffButton.h"
#include "hub/BuyTicket.h"
#include "hub/HubPopups.h"
#include "hub/Merged.h"
#include "hub/MergedBuyItem.h"
#include "hub/MergedController.h"
#include "hub/ParkingLayout.h"
#include "hub/ParkingManager.h"
#include "hub/screen/ComingSoon.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "rewards/DailyTaskBiz.h"

namespace Kestrow::Application {

using namespace platform;
using Ui::UiFactory;

namespace {

// Where the hub screen's widgets sit (reference pixels from the centre, y up).
const MergedLayout kLayout = [] {
    MergedLayout l;
    l.ballView = {{0, 610}, {300, 300}};
    l.skinLight = {{0, 610}, {560, 560}};
    l.skin = {{175, 470}, {120, 120}};
    l.booster = {{-175, 470}, {120, 120}};
    l.shop = {{445, 700}, {140, 140}};
    l.wheel = {{445, 510}, {140, 140}};
    l.tasks = {{445, 320}, {140, 140}};
    l.more = {{-445, 700}, {140, 140}};
    l.checkIn = {{-445, 510}, {140, 140}};
    l.goldShop = {{-445, 320}, {140, 140}};
    l.buy = {{0, -800}, {500, 200}};
    l.endless = {{-395, -800}, {250, 180}};
    l.play = {{395, -800}, {250, 180}};
    l.level = {{395, -680}, {300, 60}};
    l.hamster = {{400, -600}, {150, 150}};
    l.flyBuff = {{0, 0}, {150, 150}};
    return l;
}();

struct SceneTuning {
    Color sky = Color::hex(0x7EC8F5);
    Color board = Color(1.0f, 1.0f, 1.0f, 0.35f);  // the panel behind the places
    Ui::Place boardPlace{{0.5f, 0.5f}, {0, -20}, {1060, 980}};
    float cameraFieldOfView = 60;
    // The one-time bonus buttons around the places.
    struct Buff {
        BuffButton::BuffType type;
        float x, y;
    };
    Buff buffs[4] = {{BuffButton::BuffType::AddDiamond, -430, -500},
                     {BuffButton::BuffType::AddGold, 430, -500},
                     {BuffButton::BuffType::GoldBuff, -300, -620},
                     {BuffButton::BuffType::BoosterBuff, 300, -620}};
};
const SceneTuning kScene;

void buildScene(Engine& e) {
    Engine::Batch batch(e);

    Object* rootObj = e.createObject("MergedController");
    auto& mc = rootObj->addComponent<MergedController>();
    mc.autocreate = true;

    // Cameras: the 3D ball view and the UI share one camera.
    Object* camerasObj = e.createObject("Cameras");
    auto& camParent = camerasObj->addComponent<Node>();
    camParent.autocreate = true;
    Object* camObj = e.createObject("Main", camerasObj);
    auto& cam = camObj->addComponent<Camera>();
    cam.background = kScene.sky;
    cam.fieldOfView = kScene.cameraFieldOfView;
    auto& camNode = camObj->addComponent<Node>();
    camNode.autocreate = true;
    mc.cameras = {&camParent, &camNode, &camNode};
    mc.cameraMain = &cam;

    Object* canvas = UiFactory::MakeCanvas(e, "Canvas");
    mc.canvasScaler = canvas->getComponent<Canvas>();
    UiFactory::MakePanel(canvas, {.name = "Board",
                                  .sprite = Ui::UiStyle::panelInner,
                                  .color = kScene.board,
                                  .blocksTouches = false,
                                  .place = kScene.boardPlace});

    // The economy.
    ParkingManager* mgr = ParkingLayout::Build(e, canvas);
    mc.parkingMgr = mgr;
    for (const auto& b : kScene.buffs)
        mgr->buffBtnLst.push_back(BuffButton::build(e, canvas, b.type, b.x, b.y));

    // The screen and the currency bar over the places.
    Merged* merged = Merged::build(canvas, kLayout);
    merged->controller = &mc;
    merged->parkingMgr = mgr;
    merged->nodeRecycle = mgr->nodeRecycle;
    if (merged->buyItem) merged->buyItem->controller = &mc;
    mc.screens.mergedLayer = merged;
    mc.displayCurrency = Misc::DisplayCurrency::Build(canvas);

    // Popups, above everything of the hub.
    auto* popups = new HubPopups();  // owned by the controller object below
    popups->offlineLayer = mc.popups.offline = OfflineLayer::build(e, canvas);
    popups->upgradeLv = mc.popups.upgradeLv = UpgradeLv::build(e, canvas);
    popups->upgradeAllBallLayer = mc.popups.upgradeAllBall = UpgradeAllBallLayer::build(e, canvas);
    popups->goldBuffLayer = mc.popups.goldBuffLayer = GoldBuffLayer::build(e, canvas);
    popups->boosterLayer = mc.popups.boosterLayer = BoosterLayer::build(e, canvas);
    popups->openBox = mc.popups.openBox = OpenBox::build(e, canvas);
    mc.ownedPopups.reset(popups);
    mgr->popups = popups;
    mc.popups.buyTicket = BuyTicket::build(canvas);
    mc.popups.buyTicket->controller = &mc;
    mc.popups.buyTicket->onTicketChange = [merged] { merged->OnTicketChange(); };
    ComingSoon* soon = ComingSoon::build(canvas);
    soon->controller = &mc;
    mc.popups.comingSoon = soon;
    mc.screens.store = mc.screens.skin = mc.screens.wheel = soon;

    ConNotifications* notifications = ConNotifications::Build(canvas);
    mc.controllers.notifications = notifications;

    // What the economy asks of the rest of the hub.
    HubHooks& h = mgr->hooks;
    h.showNotification = [notifications](int t) {
        notifications->Show(static_cast<ConNotifications::Type>(t));
    };
    h.isMergedState = [c = &mc] { return c->IsMergedState(); };
    h.flyGold = [c = &mc](std::function<void()> done) {
        if (c->displayCurrency) {
            c->displayCurrency->ShowAddGoldBuff(nullptr, 0, 0, 0, std::move(done));
        } else if (done) {
            done();
        }
    };
    h.showGuideStep2 = [merged] { merged->ShowGuideStep2(); };
    h.showGuideStep3 = [merged] { merged->ShowGuideStep3(); };
    h.showGuideStep4 = [merged] { merged->ShowGuideStep4(); };
    h.endGuide = [merged] { merged->EndGuide(); };
    h.guideHand = [merged](bool shown) { shown ? merged->ShowNodeHand() : merged->HideNodeHand(); };
    h.showShopRedDot = [merged] { merged->ShowShopRedPoint(); };
    h.showShopTip = [merged] { merged->ShowShopTip(); };
    h.showWheelButton = [merged] { merged->ShowSpin(); };
    h.showSideGoldShopButton = [merged] { merged->ShowGoldShopButton(); };
    h.sendFlyBuff = [merged] { merged->ShowFlyBuff(); };
    h.hideHamster = [merged] { merged->HideHamster(); };
    h.bobRecycle = [merged](bool big) { big ? merged->NoticeRecycle() : merged->ResetRecycle(); };
    h.taskGetBall = [](int level, int count) {
        if (Controller::instance && Controller::instance->taskBiz)
            Controller::instance->taskBiz->GetBall(level, count);
    };
    h.taskMergedBall = [] {
        if (Controller::instance && Controller::instance->taskBiz)
            Controller::instance->taskBiz->MergedBall();
    };
    mgr->onQaBallChange = [merged](Misc::KsBall* ball) {
        if (merged->buyItem) merged->buyItem->SetItem(ball);
    };
}

}  // namespace

void RegisterHubScene(Engine& engine) {
    engine.scenes().registerScene("Menu", [](Engine& e, Scene&) { buildScene(e); });
}

}  // namespace Kestrow::Application
