/*
 * Places a bonus button in the hub and pays out its gift on a tap. The tap grants through
 * ParkingManager first, then shows a rising label and a burst taken from two optional pools, and
 * finally destroys the button. A missing pool costs only its effect, not the gift. The pooled
 * nodes schedule their own return, so they outlive the button that started them.
 */
#include "hub/BuffButton.h"

#include <algorithm>

#include "application/GameDataModel.h"
#include "application/I18NManager.h"
#include "application/ui/UiFactory.h"
#include "framework/MoneyFormat.h"
#include "framework/Node_Color.h"
#include "framework/Node_Misc.h"
#include "framework/Node_Position.h"
#include "framework/Pool.h"
#include "framework/Tweener_Color.h"
#include "framework/Tweener_Delay.h"
#include "framework/Tweener_Misc.h"
#include "framework/Tweener_Move.h"
#include "framework/entities/Text.h"
#include "hub/ParkingManager.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Kestrow::Application {

namespace {
constexpr float kHalfWidth = 540;  // half the reference frame
constexpr float kCaptionWidth = 180;  // up to two lines under the button
}  // namespace

BuffButton* BuffButton::build(platform::Engine& engine, platform::Object* parent, BuffType type, float x,
                              float y, float size, std::string_view caption) {
    platform::Engine::Batch batch(engine);
    static constexpr const char* kSprites[] = {"UI/diamond", "UI/boost", "UI/coin", "UI/gift"};
    static constexpr const char* kBacks[] = {"UI/button_blue", "UI/button_orange", "UI/button_green",
                                             "UI/button_purple"};
    // Masked to 0..3 so that the index stays inside both four-entry tables; their order must
    // follow the BuffType values.
    const int kind = static_cast<int>(type) & 3;
    platform::Object* o = Ui::UiFactory::MakeRect(
        parent, "BuffButton" + std::to_string(static_cast<int>(type)), {x, y}, {size, size});
    Ui::UiFactory::AddImage(o, kBacks[kind], true);
    // It bobs a fraction of a pixel a frame (ParkingManager): stepped, most frames draw nothing.
    o->getComponent<platform::RectTransform>()->wholePixels = true;
    platform::Object* icon = Ui::UiFactory::MakeRect(o, "Icon", {0, 4}, {size * 0.7f, size * 0.7f});
    Ui::UiFactory::AddImage(icon, kSprites[kind]);
    if (!caption.empty()) {
        Ui::UiFactory::MakeLabel(o, {.name = "Caption",
                                     .text = caption,
                                     .localize = true,
                                     .size = Ui::TextSize::Caption,
                                     .color = Ui::UiStyle::white,
                                     .outline = true,
                                     .place = {{0.5f, 0.0f}, {0, -26}, {kCaptionWidth, 62}}});
    }
    auto& b = o->addComponent<BuffButton>();
    b.autocreate = true;
    b.buffType = type;
    return &b;
}

void BuffButton::OnPointerClick() {
    Button::OnPointerClick();
    ParkingManager* mgr = ParkingManager::Instance;
    // Nothing is granted without the hub's data, or once this button is no longer in its created
    // state.
    if (!mgr || !mgr->data || !states.create) return;
    auto& i18n = I18NManager::Instance();
    std::string label;
    switch (buffType) {
        case BuffType::AddDiamond:
            mgr->AddDiamond(5);
            label = "+ 5";
            break;
        case BuffType::BoosterBuff:
            mgr->UseSpeedBuff(20);
            label = i18n.GetValue("Speed booster 20s");
            break;
        case BuffType::GoldBuff:
            mgr->UseDoubleBuff(10);
            label = i18n.GetValue("Profit booster 10s");
            break;
        case BuffType::AddGold: {
            // One minute of the current profit: at 250 a second the gift is 15000.
            double gold = mgr->Data().profitPerSecond * 60;
            mgr->AddGold(gold);
            label = "+ " + MoneyFormat::Default(gold);
            break;
        }
    }
    // Taken off the manager's list before Destroy, so that the list does not keep a button that
    // has gone.
    std::erase(mgr->buffBtnLst, this);
    platform::Vec3 at = Node_Position::GetPosition(this);
    // The effects join the button's own parent, which makes the position read above valid for them
    // too.
    Node* parent = Node_Misc::GetParent(this);
    if (poolDesc) {
        if (auto* desc = dynamic_cast<Entities::Text*>(poolDesc->Create())) {
            if (parent) Node_Misc::SetParent(desc, parent);
            // Kept inside the reference frame: the outer buttons sit near the screen's edges.
            platform::Vec3 to = at;
            if (auto* rt = desc->object().getComponent<platform::RectTransform>()) {
                // The label's centre may go as far as half the frame less half its width: a 400
                // wide label is held within 340 either side, so a button at x = 460 gets its label
                // at 340. A label wider than the frame would give a negative limit; max turns it
                // into 0, which centres the label and keeps clamp's bounds in order.
                const float half = std::max(0.0f, kHalfWidth - rt->sizeDelta.x / 2);
                to.x = std::clamp(to.x, -half, half);
            }
            Node_Position::SetPosition(desc, to);
            desc->SetValue(label);
            Node_Color::SetFade(desc, 0.0f);
            // Two sequences run together and both last 2 s: the rise of 200, and a fade of 0.5 in,
            // 1 held and 0.5 out. The label is therefore invisible again when Finish destroys it.
            desc->Spawn({desc->Sequence({Tweener_Move::MoveBy(desc, 2, 0, 200),
                                         Tweener_Misc::Finish(desc, [desc] { desc->Destroy(true); })}),
                         desc->Sequence({Tweener_Color::Fade(desc, 0.5, 1.0f), Tweener_Delay::Delay(desc, 1),
                                         Tweener_Color::Fade(desc, 0.5, 0.0f)})});
        }
    }
    if (poolAnim) {
        if (Node* anim = poolAnim->Create()) {
            if (parent) Node_Misc::SetParent(anim, parent);
            Node_Position::SetPosition(anim, at);
            // BuffAnim's burst takes 0.7 s, so it has ended when the node is given back after 1 s.
            anim->Sequence(
                {Tweener_Delay::Delay(anim, 1), Tweener_Misc::Finish(anim, [anim] { anim->Destroy(true); })});
        }
    }
    // Done last, since the position, parent and pools above are all read from this button.
    Destroy(true);
}

}  // namespace Kestrow::Application
