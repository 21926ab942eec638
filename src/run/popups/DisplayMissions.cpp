/*
 * Builds and refreshes the panel of the current mission. The component sits on an outer rect,
 * while the pictures and texts hang on an inner panel. OnCreate reads the mission anew each time,
 * so the panel keeps no copy of it and a refresh is simply another OnCreate. With a skip button,
 * OnSkip plays a video, has ConMissions skip the mission and then refreshes the panel in place.
 * Without one, missions may be null and the panel only displays.
 */
#include "run/popups/DisplayMissions.h"

#include <vector>

#include "ads/UMConstants.h"
#include "application/Controller.h"
#include "application/I18NManager.h"
#include "application/ui/UiAnimations.h"
#include "application/ui/UiButton.h"
#include "application/ui/UiFactory.h"
#include "application/ui/UiVideoIcon.h"
#include "framework/entities/Text.h"
#include "platform/Object.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "rewards/DailyTaskBiz.h"
#include "rewards/Mission.h"
#include "run/popups/ConMissions.h"
#include "run/popups/DisplayMissionsProgress.h"
#include "run/popups/RunPopupFx.h"

namespace Kestrow::Application {

using namespace Ui;

namespace {
// Shared by the outer rect and the visible panel inside it, so both cover the same area.
constexpr platform::Vec2 kSize{860.0f, 330.0f};
}

// Pass withSkip only together with a ConMissions, because OnSkip returns at once when missions is
// null. Without withSkip, buttons.skip and texts.complete stay null, and OnCreate relies on that.
DisplayMissions* DisplayMissions::build(platform::Object* parent, const char* name, platform::Vec2 position,
                                        ConMissions* missions, bool withSkip) {
    platform::Object* outer = UiFactory::MakeRect(parent, name, {{0.5f, 0.5f}, position, kSize});
    outer->addComponent<platform::CanvasGroup>();  // the mission reward fades the whole panel
    platform::Object* o =
        &UiFactory::MakePanel(outer,
                              {"Panel", UiStyle::panelPopup, UiStyle::white, true, {{0.5f, 0.5f}, {}, kSize}})
             ->object();
    UiFactory::MakePanel(
        o, {"Ribbon", "UI/title_2", UiStyle::white, false, {{0.5f, 1.0f}, {0, 10}, {520, 110}}});
    Kestrow::Entities::Text* title = UiFactory::MakeLabel(o, {.name = "Title",
                                                              .text = I18NManager::Key("MISSION ^1"),
                                                              .localize = true,
                                                              .size = TextSize::Title,
                                                              .color = UiStyle::white,
                                                              .place = {{0.5f, 1.0f}, {0, 14}, {480, 90}}});
    // Keeps the title style but sets its size from the body text, to fit the ribbon.
    if (title->components.text) title->components.text->fontSize = UiStyle::bodySize + 8;
    Kestrow::Entities::Text* description =
        UiFactory::MakeLabel(o, {.name = "Description",
                                 .text = "",
                                 .size = TextSize::Body,
                                 .place = {{0.5f, 0.5f}, {0, 20}, {780, 80}}});
    // With a skip button the bar makes room on the right: centred at -180 and 420 wide it ends at
    // x 30, and the button, centred at 235 and 350 wide, starts at x 60. Alone, the bar is centred
    // and 700 wide.
    DisplayMissionsProgress* progress = DisplayMissionsProgress::build(
        o, "Progress", {withSkip ? -180.0f : 0.0f, -90.0f}, {withSkip ? 420.0f : 700.0f, 56.0f});
    auto& d = outer->addComponent<DisplayMissions>();
    d.CacheComponents();
    d.texts.title = title;
    d.texts.description = description;
    d.progress = progress;
    d.missions = missions;
    d.autocreate = true;
    if (withSkip) {
        DisplayMissions* self = &d;
        // The video mark on the corner leaves the button's whole width to its word.
        UiButton* skip = UiFactory::MakeButton(o, {.name = "Skip",
                                                   .sprite = UiStyle::buttonOrange,
                                                   .text = I18NManager::Key("SKIP"),
                                                   .localize = true,
                                                   .place = {{0.5f, 0.5f}, {235, -90}, {350, 104}},
                                                   .onClick = [self] { self->OnSkip(); }});
        UiVideoIcon::Add(&skip->object(), 56.0f);
        d.buttons.skip = RunPopupFx::FadingButton(skip);
        // Has the same place and size as the skip button, so just one of the two may be visible;
        // OnCreate chooses.
        d.texts.complete = UiFactory::MakeLabel(o, {.name = "Complete",
                                                    .text = I18NManager::Key("COMPLETE!"),
                                                    .localize = true,
                                                    .size = TextSize::Button,
                                                    .color = UiStyle::gold,
                                                    .outline = true,
                                                    .place = {{0.5f, 0.5f}, {235, -90}, {350, 104}}});
        // Keeps the mark from appearing along with the panel before OnCreate has checked the
        // mission.
        d.texts.complete->autocreate = false;
    }
    return &d;
}

// Fills the panel from the mission that is current now. With no mission the title gets number 0
// and the description is empty.
void DisplayMissions::OnCreate() {
    Controller* root = Controller::instance;
    Mission* m = root && root->taskBiz ? root->taskBiz->GetCurrentMission() : nullptr;
    if (progress) {
        // Re-created so that it counts up again from the banked progress.
        progress->Destroy(false);
        progress->Create(true);
    }
    if (texts.description) texts.description->SetText(m ? m->GetDescription() : std::string());
    if (texts.title) texts.title->SetData(std::vector<int>{m ? m->GetIndex() : 0, 100});
    const bool complete = m && m->state == Mission::State::COMPLETE;
    // The mark exists only in a panel built with the skip button, so this one test covers both.
    if (texts.complete) {
        UiFactory::Show(buttons.skip, !complete);
        UiFactory::Show(texts.complete, complete);
    }
}

// inVideo_ blocks a second tap while a video is up. The rest happens in the video's callback,
// which clears the flag on success and on failure, so a refused skip can be tried again.
void DisplayMissions::OnSkip() {
    if (inVideo_ || !missions) return;
    inVideo_ = true;
    RunPopupFx::ShowVideo([this](bool ok) {
        inVideo_ = false;
        if (!ok) {
            // The mission stays as it is; the shake tells the player that the tap did not count.
            UiAnimations::ShakeRefusal(buttons.skip);
            return;
        }
        RunPopupFx::VideoEvent(UMConstants::skipMission);
        missions->SkipMission();
        // The panel stays open through the skip, so it has to be refreshed by hand, and only after
        // SkipMission, or it would read the old mission.
        OnCreate();
    });
}

}  // namespace Kestrow::Application
