/*
 * Animates the progress bar and count of the current mission. OnCreate takes a snapshot of the
 * numbers, draws the starting point and sets the clock to 0; Update then runs the clock through
 * the wait and the count and goes idle by making it negative. A change in the mission is therefore
 * seen only at the next OnCreate.
 */
#include "run/popups/DisplayMissionsProgress.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "application/Controller.h"
#include "application/ui/UiFactory.h"
#include "application/ui/UiProgressBar.h"
#include "framework/entities/Text.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/ui/Image.h"
#include "rewards/DailyTaskBiz.h"
#include "rewards/Mission.h"

namespace Kestrow::Application {

using namespace Ui;

// The bar itself is kept as background, which setFill drives, and its fill image as foreground.
DisplayMissionsProgress* DisplayMissionsProgress::build(platform::Object* parent, const char* name,
                                                        platform::Vec2 position, platform::Vec2 size) {
    platform::Object* o = UiFactory::MakeRect(parent, name, {{0.5f, 0.5f}, position, size});
    UiProgressBar* bar = UiFactory::MakeProgress(o, {.name = "Bar", .place = {{0.5f, 0.5f}, {}, size}});
    Kestrow::Entities::Text* text = UiFactory::MakeLabel(o, {.name = "Text",
                                                             .text = "^1/^2",
                                                             .size = TextSize::Caption,
                                                             .color = UiStyle::white,
                                                             .outline = true,
                                                             .place = {{0.5f, 0.5f}, {0, 2}, size}});
    auto& p = o->addComponent<DisplayMissionsProgress>();
    p.background = bar;
    p.foreground = bar->fill;
    p.text = text;
    p.autocreate = true;
    return &p;
}

// With start 30, current 20 and complete 100 the count runs from 30 to 50 and the bar starts at
// 0.3. With no mission all three numbers are 0.
void DisplayMissionsProgress::OnCreate() {
    Controller* root = Controller::instance;
    Mission* m = root && root->taskBiz ? root->taskBiz->GetCurrentMission() : nullptr;
    from_ = m ? m->values.start : 0;
    to_ = m ? m->values.start + m->values.current : 0;
    complete_ = m ? m->values.complete : 0;
    // No count is negative, so -1 makes the show call below write the text even if the number is
    // the same as last time.
    shown_ = -1;
    clock_ = 0.0;
    // A goal of 0 would divide by zero, so the bar is left empty.
    setFill(complete_ > 0 ? static_cast<float>(from_) / static_cast<float>(complete_) : 0.0f);
    show(from_);
}

void DisplayMissionsProgress::Update() {
    if (clock_ < 0.0) return;
    clock_ += engine().time().deltaTime;
    // t stays 0 through the wait, then grows to 1. In the 30 to 50 example, a clock of 0.75 gives
    // t 0.25, eased about 0.146 and a value near 32.9, shown as 32.
    double t = std::clamp((clock_ - kWait) / kCount, 0.0, 1.0);
    double eased = 0.5 * (1.0 - std::cos(3.14159265358979 * t));  // in-out sine
    double value = from_ + (to_ - from_) * eased;
    if (complete_ > 0) setFill(static_cast<float>(value / complete_));
    show(static_cast<int>(value));
    // Checked after drawing, so the last frame still shows the exact end value before Update goes
    // idle.
    if (t >= 1.0) clock_ = -1.0;
}

void DisplayMissionsProgress::show(int value) {
    // Many frames share one whole number, so the text is set only when that number changes.
    if (value == shown_ || !text) return;
    shown_ = value;
    text->SetData(std::vector<int>{value, complete_});
}

void DisplayMissionsProgress::setFill(float fill) {
    // Progress beyond the goal, such as 130 of 100, fills the bar and no more, while the text
    // still gives 130.
    if (auto* bar = dynamic_cast<UiProgressBar*>(background)) bar->SetValue(std::clamp(fill, 0.0f, 1.0f));
}

}  // namespace Kestrow::Application
