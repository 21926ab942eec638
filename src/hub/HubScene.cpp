// The hub scene "Menu": camera and backdrop, the canvas, the economy (places, bin, pools), its
// popups, the currency bar, the hub screen with its guide, the placeholder and ticket popups and
// the banners. Every value the scene sets is named in `kLayout` and `kScene` below.
#include "hub/HubScene.h"

#include "application/Controller.h"
#include "application/I18NManager.h"
#include "application/misc/DisplayCurrency.h"
#include "application/notifications/ConNotifications.h"
#include "application/ui/CurrencyPromotion.h"
#include "application/ui/UiFactory.h"
#include "framework/Pool.h"
#include "framework/entities/Text.h"
#include "hub/BoosterLayer.h"
#include "hub/BuffAnim.h"
#include "hub/BuffButton.h"
#include "hub/BuyGoldLayer.h"
#include "hub/BuyTicket.h"
#include "hub/DailyTask.h"
#include "hub/DisplayMore.h"
#include "hub/GetBigBall.h"
#include "hub/GetDiamondLayer.h"
#include "hub/GetGold.h"
#include "hub/GetGoldVideoLayer.h"
#include "hub/GetNewBallLevel.h"
#include "hub/GoldBuffLayer.h"
#include "hub/HubMusic.h"
#include "hub/HubFx.h"
#include "hub/HubPopups.h"
#include "hub/Merged.h"
#include "hub/MergedBuyItem.h"
#include "hub/MergedController.h"
#include "hub/NewBallLevel.h"
#include "hub/NewBallUpgrade.h"
#include "hub/OfflineLayer.h"
#include "hub/OpenBox.h"
#include "hub/ParkingLayout.h"
#include "hub/ParkingManager.h"
#include "hub/PromotionLayer.h"
#include "hub/RainTimer.h"
#include "hub/SettingUp.h"
#include "hub/SkinLayer.h"
#include "hub/Store.h"
#include "hub/UpgradeAllBallLayer.h"
#include "hub/UpgradeLv.h"
#include "hub/Wheel.h"
#include "hub/WheelBox.h"
#include "hub/screen/QuitPopup.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Transform.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "rewards/DailyTaskBiz.h"

namespace Kestrow::Application {

using namespace platform;
using Ui::UiFactory;

namespace {

// Where the hub screen's widgets sit (reference pixels from the centre, y up).
const MergedLayout kLayout = [] {
    MergedLayout l;
    l.ballView = {{0, 645}, {270, 270}};
    l.skinLight = {{0, 645}, {520, 520}};
    l.skin = {{190, 470}, {112, 112}};
    l.booster = {{-190, 470}, {112, 112}};
    l.shop = {{430, 730}, {128, 128}};
    l.shopTip = {40, 78};  // on the shop's top edge, inside the screen's right edge
    l.wheel = {{430, 570}, {128, 128}};
    l.tasks = {{430, 410}, {128, 128}};
    l.sideMenu.show = {-430, 730};
    l.buy = {{0, -800}, {500, 200}};
    l.endless = {{-395, -800}, {250, 180}};
    l.play = {{395, -800}, {250, 180}};
    l.level = {{28, -36}, {166, 48}};
    l.rainTimer = {{0, 345}, {220, 62}};  // on the board's top edge, under the captions above
    l.rainTimerGap = 240;
    l.hamster = {{-318, 560}, {120, 120}};  // clear of the menu button when the side menu is out
    l.flyBuff = {{0, 0}, {150, 150}};
    return l;
}();

struct SceneTuning {
    Color sky = Color::hex(0x7EC8F5);
    // The backdrop: a soft vertical gradient in bands, light sky at the top to a warm floor.
    Color backdropTop = Color::hex(0x8FD3FF);
    Color backdropBottom = Color::hex(0xFFE3B8);
    int backdropBands = 48;
    // The floor the places stand on, and its rim.
    Color board = Color(1.0f, 1.0f, 1.0f, 0.42f);
    Color boardRim = Color(1.0f, 1.0f, 1.0f, 0.6f);
    Ui::Place boardPlace{{0.5f, 0.5f}, {0, -120}, {1064, 876}};
    Ui::Place boardRimPlace{{0.5f, 0.5f}, {0, -126}, {1076, 892}};
    ParkingLayout::Spots spots;  // the places and the bin: the parking area's own defaults
    float cameraFieldOfView = 60;
    // The one-time bonus buttons, in a row between the places and the bottom bar.
    struct Buff {
        BuffButton::BuffType type;
        float x, y;
        std::string_view caption;
    };
    // Two pairs, far enough apart for two-line captions, clear of the bin between them.
    Buff buffs[4] = {{BuffButton::BuffType::AddDiamond, -440, -606, "+5"},
                     {BuffButton::BuffType::GoldBuff, -250, -606, I18NManager::Key("2X GOLD")},
                     {BuffButton::BuffType::BoosterBuff, 250, -606, I18NManager::Key("2X SPEED")},
                     {BuffButton::BuffType::AddGold, 440, -606, I18NManager::Key("FREE GOLD")}};
    float buffSize = 96;
    int musicSections = 6;  // "bgm/hub0" ... : the hub's suite, played in turn
    Ui::Place buffDescPlace{{0.5f, 0.5f}, {}, {300, 110}};  // the label a taken bonus leaves
    // Merge bursts, opening boxes, gold labels: the layer's own defaults; the labels stay under the
    // rain timers on the board's top edge, and so under the captions above them.
    HubFx::Tuning fx = [] {
        HubFx::Tuning t;
        t.labelTopY = kLayout.rainTimer.position.y - kLayout.rainTimer.size.y * 0.5f;
        return t;
    }();
};
const SceneTuning kScene;

// Full-width bands from the top colour to the bottom one, anchored to the canvas so that any
// aspect is covered; they take no touches.
void BuildBackdrop(Object* canvas) {
    Object* back = Ui::UiFactory::MakeFill(canvas, "Backdrop");
    const int n = kScene.backdropBands;
    for (int i = 0; i < n; ++i) {
        const float t0 = static_cast<float>(i) / static_cast<float>(n);
        const float t1 = static_cast<float>(i + 1) / static_cast<float>(n);
        Object* band = Ui::UiFactory::MakeFill(back, "Band");
        auto* rt = band->getComponent<RectTransform>();
        rt->setAnchors({0, 1 - t1}, {1, 1 - t0});
        rt->sizeDelta = {0, 1};  // a hair of overlap: no seams between bands
        const float t = (t0 + t1) * 0.5f;
        const Color& a = kScene.backdropTop;
        const Color& b = kScene.backdropBottom;
        Ui::UiFactory::AddImage(band, "").color =
            Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f);
    }
}

void buildScene(Engine& e) {
    Engine::Batch batch(e);

    Object* rootObj = e.createObject("MergedController");
    auto& mc = rootObj->addComponent<MergedController>();
    mc.autocreate = true;

    // Music: the hub's suite, one section after another.
    Object* musicObj = e.createObject("Music", rootObj);
    auto& musicSource = musicObj->addComponent<AudioSource>();
    musicSource.music = true;
    auto& music = musicObj->addComponent<HubMusic>();
    music.source = &musicSource;
    for (int i = 0; i < kScene.musicSections; ++i) music.playlist.push_back("bgm/hub" + std::to_string(i));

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
    BuildBackdrop(canvas);
    UiFactory::MakePanel(canvas, {.name = "BoardRim",
                                  .sprite = Ui::UiStyle::panelInner,
                                  .color = kScene.boardRim,
                                  .blocksTouches = false,
                                  .place = kScene.boardRimPlace});
    UiFactory::MakePanel(canvas, {.name = "Board",
                                  .sprite = Ui::UiStyle::panel,
                                  .color = kScene.board,
                                  .blocksTouches = false,
                                  .place = kScene.boardPlace});

    // The economy.
    ParkingManager* mgr = ParkingLayout::Build(e, canvas, kScene.spots);
    mc.parkingMgr = mgr;
    // The bonus buttons share one pool of bursts and one of labels, above the board.
    Object* buffFx = UiFactory::MakeRect(canvas, "BuffFx", {{0.5f, 0.5f}, {}, Ui::UiStyle::reference});
    buffFx->getComponent<RectTransform>()->stretch();
    auto& poolAnim = buffFx->addComponent<Pool>();
    poolAnim.reference = [](Engine&, Object* parent) { return &BuffAnim::build(parent)->object(); };
    Object* descs = UiFactory::MakeRect(buffFx, "Descs", {});
    descs->getComponent<RectTransform>()->stretch();
    auto& poolDesc = descs->addComponent<Pool>();
    poolDesc.reference = [](Engine&, Object* parent) {
        Entities::Text* t = UiFactory::MakeLabel(parent, {.name = "BuffDesc",
                                                          .size = Ui::TextSize::Body,
                                                          .color = Ui::UiStyle::white,
                                                          .outline = true,
                                                          .place = kScene.buffDescPlace});
        t->autocreate = false;
        t->object().setActive(false);
        return &t->object();
    };
    for (const auto& b : kScene.buffs) {
        BuffButton* button = BuffButton::build(e, canvas, b.type, b.x, b.y, kScene.buffSize, b.caption);
        button->poolAnim = &poolAnim;
        button->poolDesc = &poolDesc;
        mgr->buffBtnLst.push_back(button);
    }

    // The screen and the currency bar over the places.
    Merged* merged = Merged::build(canvas, kLayout);
    merged->controller = &mc;
    merged->parkingMgr = mgr;
    merged->nodeRecycle = mgr->nodeRecycle;
    if (merged->rainTimer) merged->rainTimer->parkingMgr = mgr;
    if (merged->buyItem) merged->buyItem->controller = &mc;
    if (merged->displayMore) {
        merged->displayMore->controller = &mc;
        merged->displayMore->parkingMgr = mgr;
        merged->displayMore->openCheckIn = [c = &mc] { c->ShowPromotionLayer(); };
        merged->displayMore->openTasks = [c = &mc] { c->ShowDailyTask(); };
    }
    mc.screens.mergedLayer = merged;
    // Bursts and gold labels above the places, the balls and the screen's captions, under the
    // side menu that slides over them.
    mgr->fx = HubFx::build(&merged->object(), kScene.fx);
    if (merged->displayMore)
        mgr->fx->object().transform().setSiblingIndex(
            merged->displayMore->object().transform().siblingIndex());
    // The store and skins screens lie under the currency bar, which stays in view over them.
    mc.screens.store = Store::build(canvas);
    mc.screens.store->controller = &mc;
    mc.screens.skin = SkinLayer::build(canvas);
    mc.screens.skin->controller = &mc;
    mc.displayCurrency = Misc::DisplayCurrency::Build(canvas);

    // Popups, above everything of the hub.
    auto* popups = new HubPopups();  // owned by the controller object below
    popups->offlineLayer = mc.popups.offline = OfflineLayer::build(e, canvas);
    popups->upgradeLv = mc.popups.upgradeLv = UpgradeLv::build(e, canvas);
    popups->upgradeAllBallLayer = mc.popups.upgradeAllBall = UpgradeAllBallLayer::build(e, canvas);
    popups->goldBuffLayer = mc.popups.goldBuffLayer = GoldBuffLayer::build(e, canvas);
    popups->boosterLayer = mc.popups.boosterLayer = BoosterLayer::build(e, canvas);
    popups->openBox = mc.popups.openBox = OpenBox::build(e, canvas);
    popups->buyGoldLayer = mc.popups.buyGoldLayer = BuyGoldLayer::build(e, canvas);
    mc.popups.settingUp = SettingUp::build(e, canvas, &mc);
    popups->getGoldLayer = mc.popups.getGoldLayer = GetGold::build(e, canvas);
    popups->getGoldVideoLayer = mc.popups.getGoldVideoLayer = GetGoldVideoLayer::build(e, canvas);
    popups->getDiamondLayer = mc.popups.getDiamondLayer = GetDiamondLayer::build(e, canvas);
    popups->getBigBall = mc.popups.getBigBall = GetBigBall::build(e, canvas);
    popups->newBallUpgrade = mc.popups.newBallUpgrade = NewBallUpgrade::build(e, canvas);
    popups->getNewBallLevel = mc.popups.getNewBallLevel = GetNewBallLevel::build(e, canvas);
    // A new level can come on top of the player-level popup: it lies above the others.
    popups->newBallLevel = mc.popups.newBallLevel = NewBallLevel::build(e, canvas);
    mc.ownedPopups.reset(popups);
    mgr->popups = popups;
    mc.popups.buyTicket = BuyTicket::build(canvas);
    mc.popups.buyTicket->controller = &mc;
    mc.popups.buyTicket->onTicketChange = [merged] { merged->OnTicketChange(); };
    Wheel* wheel = Wheel::build(canvas);
    wheel->controller = &mc;
    mc.screens.wheel = wheel;
    mc.popups.wheelBox = wheel->wheelBox = WheelBox::build(canvas);
    mc.popups.wheelBox->controller = &mc;
    mc.popups.dailyTask = DailyTask::build(canvas);
    mc.popups.dailyTask->controller = &mc;
    mc.popups.dailyTask->onBadge = [merged](bool) { merged->ShowDailyBadges(); };
    mc.popups.promotionLayer = PromotionLayer::build(canvas);
    mc.popups.promotionLayer->controller = &mc;
    mc.popups.promotionLayer->onCheckIn = [merged] { merged->ShowDailyBadges(); };
    mc.popups.quit = QuitPopup::build(canvas);

    // The diamond reward popup lies over every other popup: gifts open it from inside them.
    CurrencyPromotion* promotion = CurrencyPromotion::build(canvas);
    promotion->onOpen = [] {
        if (ParkingManager::Instance) ParkingManager::Instance->popLayerNum += 1;
    };
    promotion->onClose = [] {
        if (ParkingManager::Instance && ParkingManager::Instance->popLayerNum > 0)
            ParkingManager::Instance->popLayerNum -= 1;
    };
    mc.popups.currency.promotion = promotion;
    mc.popups.getDiamondLayer->promotion = promotion;
    auto payDiamonds = [promotion](int value, std::function<void()> done) {
        promotion->Show(value, nullptr, std::move(done));
    };
    wheel->payDiamonds = payDiamonds;
    mc.popups.promotionLayer->payDiamonds = payDiamonds;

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
