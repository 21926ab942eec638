/*
 * Builds a small card with a ball view above three lines of text, and fills it from a ball's data.
 * Make lays everything out downward from the card's top edge and returns the pointers by value.
 * Fill may then be called repeatedly to present another ball.
 */
#include "hub/BallCard.h"

#include <utility>

#include "application/I18NManager.h"
#include "application/misc/BallName.h"
#include "application/misc/KsBall.h"
#include "application/misc/KsFormat.h"
#include "application/ui/UiBallView.h"
#include "application/ui/UiFactory.h"
#include "framework/entities/Text.h"
#include "platform/Object.h"

namespace Kestrow::Application {

using namespace Ui;

BallCard BallCard::Make(platform::Object* parent, std::string name, platform::Vec2 position, float ballSize,
                        float width) {
    BallCard c;
    // Ornaments (ears, stems) rise above the ball's own rect: the texts go under the ball.
    const float headroom = ballSize * 0.3f;
    // For a ball of 230 the headroom is 69 and the height 469, so the top edge is at 234.5. The
    // ball's centre lands at 50.5 and its lower edge at -64.5. The last text, centred 145 below
    // that and 44 high, ends at -231.5, just inside the bottom edge at -234.5.
    const float height = headroom + ballSize + 170;
    c.node = UiFactory::MakeGroup(parent, std::move(name), {{0.5f, 0.5f}, position, {width, height}});
    platform::Object* o = &c.node->object();
    const float top = height / 2;
    c.view =
        UiBallView::Make(o, "View", {{0.5f, 0.5f}, {0, top - headroom - ballSize / 2}, {ballSize, ballSize}});
    const float below = top - headroom - ballSize;
    c.txtName = UiFactory::MakeLabel(o, {.name = "Name",
                                         .size = TextSize::Body,
                                         .color = UiStyle::ink,
                                         .place = {{0.5f, 0.5f}, {0, below - 35}, {width, 56}}});
    c.txtLv = UiFactory::MakeLabel(o, {.name = "Lv",
                                       .size = TextSize::Body,
                                       .color = UiStyle::white,
                                       .outline = true,
                                       .place = {{0.5f, 0.5f}, {0, below - 95}, {width, 56}}});
    c.control = UiFactory::MakeLabel(o, {.name = "Control",
                                         .size = TextSize::Caption,
                                         .color = UiStyle::inkSoft,
                                         .place = {{0.5f, 0.5f}, {0, below - 145}, {width, 44}}});
    return c;
}

std::string BallCard::ControlText(const Misc::KsBall& ball) {
    // The translated pattern is looked up first and then filled, so a translation can place the
    // number where it likes; a control of 12 reads "Control +12%" in English.
    return Misc::KsFormat(I18NManager::Instance().GetValue("Control +{0}%"), {std::to_string(ball.control)});
}

void BallCard::Fill(const Misc::KsBall* ball) const {
    // A null ball leaves the card showing whatever it showed before.
    if (!ball) return;
    // The checks let a default-constructed card, whose pointers are null, be filled without
    // effect.
    if (view) {
        view->SetBall(ball);
        view->Spin();
    }
    if (txtName) txtName->SetText(Misc::BallName::Text(*ball));
    if (txtLv) txtLv->SetText("LV." + std::to_string(ball->level));
    if (control) control->SetText(ControlText(*ball));
}

}  // namespace Kestrow::Application
