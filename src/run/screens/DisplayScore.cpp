/*
 * Shows the best score for the current game type beside a trophy, and pulses both when the run has
 * set a new best. build makes the nodes with a placeholder 0; OnCreate returns everything to its
 * resting look, reads the score and starts the pulse if the counter's update flag is set.
 */
#include "run/screens/DisplayScore.h"

#include <string>

#include "application/KsData.h"
#include "application/ui/UiFactory.h"
#include "framework/Node_Color.h"
#include "framework/Node_Scale.h"
#include "framework/Tweener_Color.h"
#include "framework/Tweener_Misc.h"
#include "framework/Tweener_Scale.h"
#include "framework/entities/Text.h"
#include "platform/Object.h"
#include "run/screens/RunScreenKit.h"

namespace Kestrow::Application::Misc {

using namespace Ui;
using Kit = RunScreenKit;

int DisplayScore::Best() {
    KsData* c = Kit::Counter();
    // With no counter the best score reads as 0.
    if (!c) return 0;
    return Kit::Endless() ? c->values.score.endlessBest : c->values.score.best;
}

void DisplayScore::OnCreate() {
    // The pulse loops, so a node created again could be caught between sizes or colours. Stopping
    // the tweens first and then setting scale 1 and gold gives each start the same base.
    StopTweens(false);
    Node_Scale::SetScale(this, 1.0f);
    for (Node* n : {icon, static_cast<Node*>(text)}) {
        if (!n) continue;
        n->StopTweens(false);
        Node_Color::SetColor(n, UiStyle::gold);
    }
    if (text) text->SetText(std::to_string(Best()));
    KsData* c = Kit::Counter();
    // Without a new best the display stays still and gold.
    if (!c || !c->values.score.update) return;
    // One beat lasts 0.6: 0.3 up to 1.1 and 0.3 back to 1, then it loops.
    Sequence({Kit::InOutSine(Tweener_Scale::Scale(this, 0.3, 1.1f)),
              Kit::InOutSine(Tweener_Scale::Scale(this, 0.3, 1.0f)), Tweener_Misc::Loops(this)});
    // The colour uses the same two steps of 0.3, so icon and text are white when the display is
    // largest and gold when it is back to size.
    for (Node* n : {icon, static_cast<Node*>(text)}) {
        if (!n) continue;
        n->Sequence({Kit::InOutSine(Tweener_Color::Color(n, 0.3, UiStyle::white)),
                     Kit::InOutSine(Tweener_Color::Color(n, 0.3, UiStyle::gold)), Tweener_Misc::Loops(n)});
    }
}

DisplayScore* DisplayScore::build(platform::Object* parent, float x, float y) {
    platform::Object* o = UiFactory::MakeRect(parent, "Best", {{0.5f, 1.0f}, {x, y}, {420, 90}});
    DisplayScore& d = o->addComponent<DisplayScore>();
    d.CacheComponents();
    d.icon = UiFactory::MakeIcon(o, {.name = "Icon",
                                     .sprite = "UI/trophy",
                                     .color = UiStyle::gold,
                                     .place = {{0.0f, 0.5f}, {60, 0}, {80, 80}}});
    d.text = UiFactory::MakeLabel(o, {.name = "Text",
                                      .text = "0",
                                      .size = TextSize::Title,
                                      .color = UiStyle::gold,
                                      .align = platform::TextAlign::Left,
                                      .place = {{0.0f, 0.5f}, {250, 0}, {300, 90}}});
    return &d;
}

}  // namespace Kestrow::Application::Misc
