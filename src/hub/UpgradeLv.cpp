/*
 * Shows the reward of a new level and pays it, once through Collect or doubled through Video. Show
 * stores the level data before opening, OnOpened turns it into texts and picks which nodes and
 * buttons appear, and Grant pays from the same stored data. Both buttons share hasClick_ and
 * inVideo_, so one opening pays by one path only.
 */
#include "hub/UpgradeLv.h"

#include <string>

#include "ads/UMConstants.h"
#include "application/I18NManager.h"
#include "application/ui/UiFactory.h"
#include "application/ui/UiVideoIcon.h"
#include "framework/MoneyFormat.h"
#include "framework/Node_Position.h"
#include "framework/Tweener_Misc.h"
#include "framework/Tweener_Rotate.h"
#include "framework/entities/Button.h"
#include "framework/entities/Text.h"
#include "hub/ParkingManager.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/ui/Image.h"

namespace Kestrow::Application {

namespace {
// `always`: shown with the popup; otherwise shown only when OnOpened asks for it (a reward the
// level does not give must not appear on the popup's first frame).
Node* Holder(platform::Object* parent, const char* name, const char* sprite, platform::Vec2 pos,
             platform::Vec2 size, bool always = false) {
    platform::Object* o = Ui::UiFactory::MakeRect(parent, name, pos, size);
    if (sprite) Ui::UiFactory::AddImage(o, sprite);
    auto& n = o->addComponent<Node>();
    n.autocreate = always;
    return &n;
}
}  // namespace

UpgradeLv* UpgradeLv::build(platform::Engine& engine, platform::Object* parent) {
    platform::Engine::Batch batch(engine);
    platform::Object* o = Ui::UiFactory::MakeFill(parent, "UpgradeLv");
    auto& p = o->addComponent<UpgradeLv>();
    p.backgroundAlpha = 0.8f;
    auto& i18n = I18NManager::Instance();
    platform::Object* root = p.BuildFrame(engine, {860, 900}, i18n.GetValue("LEVEL UP!"));
    p.nodeLight = Holder(root, "Light", "UI/glow", {0, 180}, {520, 520}, true);
    p.texts.txtLv = Ui::UiFactory::MakeText(root, "Lv", {0, 180}, {300, 160}, 120, "1");
    p.nodeGold = Holder(root, "Gold", "UI/coin", {0, -30}, {110, 110});
    p.texts.gold = Ui::UiFactory::MakeText(&p.nodeGold->object(), "Num", {0, -90}, {320, 70}, 48);
    p.nodeDiamond = Holder(root, "Diamond", "UI/diamond", {180, -30}, {110, 110});
    p.texts.diamond = Ui::UiFactory::MakeText(&p.nodeDiamond->object(), "Num", {0, -90}, {320, 70}, 48);
    // The new place: an empty place with a plus, named under it.
    p.nodePlant = Holder(root, "Plant", "UI/place", {-180, -30}, {150, 150});
    Ui::UiFactory::MakeIcon(&p.nodePlant->object(),
                            {.name = "Plus", .sprite = "UI/plus", .place = {{0.5f, 0.5f}, {0, 4}, {80, 80}}});
    Ui::UiFactory::MakeLabel(&p.nodePlant->object(), {.name = "Caption",
                                                      .text = I18NManager::Key("+1 PLACE"),
                                                      .localize = true,
                                                      .place = {{0.5f, 0.5f}, {0, -110}, {320, 70}}});
    // The x2 is joined on after translation, so both buttons use the same CLAIM key.
    p.buttons.btnFree = Ui::UiFactory::MakePlainButton(root, "Video", {0, -250}, {420, 130},
                                                       "UI/button_green", i18n.GetValue("CLAIM") + " x2");
    Ui::UiVideoIcon::Add(&p.buttons.btnFree->object());
    p.buttons.btnCollect = Ui::UiFactory::MakePlainButton(root, "Collect", {0, -390}, {360, 110},
                                                          "UI/button_blue", i18n.GetValue("CLAIM"));
    p.buttons.btnFree->AddClick([&p] { p.Video(); });
    p.buttons.btnCollect->AddClick([&p] { p.Collect(); });
    return &p;
}

// The data is copied before the popup opens because OnOpened and Grant read levelData, not the
// argument. The caller's object need not outlive this call.
void UpgradeLv::Show(const Misc::KsLevelData& lv) {
    levelData = lv;
    Popup::Show();
}

void UpgradeLv::OnOpened() {
    hasClick_ = false;
    inVideo_ = false;
    if (nodeLight) {
        // The old rotation is stopped first, so reopening does not stack a second one on a light
        // that is still turning.
        nodeLight->StopTweens(false);
        nodeLight->Sequence({Tweener_Rotate::RotateBy(nodeLight, 8, 0, 0, 720),
                             Tweener_Misc::Loops(nodeLight, -1, platform::LoopType::Incremental)});
    }
    if (texts.txtLv) texts.txtLv->SetValue(std::to_string(levelData.level));
    const bool diamonds = levelData.diamond > 0;
    if (texts.gold) texts.gold->SetValue("+ " + MoneyFormat::Default(levelData.gold));
    if (texts.diamond) texts.diamond->SetValue("+ " + std::to_string(levelData.diamond));
    // Accepts null, and is used for buttons as well as plain nodes. Destroy only takes the node
    // off the popup here: the same pointers are created again on a later opening.
    auto show = [](Node* n, bool on) {
        if (!n) return;
        if (on) {
            n->Create(true);
        } else {
            n->Destroy(true);
        }
    };
    show(nodeDiamond, diamonds);
    if (diamonds && nodeDiamond) Node_Position::SetPosition(nodeDiamond, 180, -30);
    // Levels up to 9 show the new place and higher ones show gold, in the same slot. The slot is
    // centred when there are no diamonds and moves left to make room when there are. Level 9 with
    // 0 diamonds shows the place at x 0; level 10 with 5 diamonds shows gold at -180 and diamonds
    // at 180.
    Node* shown = levelData.level > 9 ? nodeGold : nodePlant;
    show(nodeGold, levelData.level > 9);
    show(nodePlant, levelData.level <= 9);
    if (shown) Node_Position::SetPosition(shown, diamonds ? -180.0f : 0.0f, -30);
    Entities::Button* video = buttons.btnFree;
    // Grant multiplies only gold and diamonds, so the doubling video is not offered when the new
    // place is the only reward shown.
    show(video, levelData.level > 9 || diamonds);
}

// Pays times the stored amounts: 5 diamonds with times 2 add 10. A negative amount is skipped, and
// without a ParkingManager nothing is paid.
void UpgradeLv::Grant(int times) {
    ParkingManager* mgr = ParkingManager::Instance;
    if (!mgr) return;
    if (levelData.diamond >= 0) mgr->AddDiamond(levelData.diamond * times);
    if (levelData.gold >= 0) mgr->AddGold(levelData.gold * times);
}

void UpgradeLv::Collect() {
    // Refuses a second tap, and also a tap while the video is running, which could otherwise pay
    // both the single and the double reward.
    if (hasClick_ || inVideo_) return;
    hasClick_ = true;
    Grant(1);
    Hide();
}

void UpgradeLv::Video() {
    if (hasClick_ || inVideo_) return;
    inVideo_ = true;
    // Raised for the length of the video. The callback lowers it before looking at the result, so
    // a failed video clears it too.
    if (ParkingManager::Instance) ParkingManager::Instance->inUpdateBoxAd = true;
    ShowVideo([this](bool ok) {
        inVideo_ = false;
        if (ParkingManager::Instance) ParkingManager::Instance->inUpdateBoxAd = false;
        if (!ok) {
            // hasClick_ is still false here, so the player can try the video again or take the
            // single reward.
            Shake(buttons.btnFree);
            return;
        }
        hasClick_ = true;
        Grant(2);
        VideoEvent(UMConstants::upgradePlayerLv);
        Hide();
    });
}

}  // namespace Kestrow::Application
