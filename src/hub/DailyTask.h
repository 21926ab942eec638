#pragma once

#include <functional>
#include <vector>

#include "application/misc/CurrencyType.h"
#include "hub/screen/MergedPopup.h"

namespace Kestrow::Entities {
class Text;
}

namespace Kestrow::Application {

namespace Ui {
class UiButton;
}

class DailyTaskElement;
class TaskScrollView;

// The task popup: the daily rows and the game task (the current run mission) on the first tab,
// the one-off rows on the second. A claim pays at once; gold flies to the counter.
class DailyTask : public MergedPopup {
public:
    // Row positions in their containers.
    static constexpr float kDailyFirstY = 320.0f;
    static constexpr float kGameTaskY = -160.0f;
    static constexpr float kMissionFirstY = 5340.0f;
    static constexpr float kRowStep = 240.0f;
    static constexpr const char* spTabNor = "UI/tab_normal";
    static constexpr const char* spTabSel = "UI/tab_selected";

    struct Buttons {
        Ui::UiButton* section1 = nullptr;
        Ui::UiButton* section2 = nullptr;
        Ui::UiButton* close = nullptr;
    };
    struct Texts {
        Entities::Text* tab1 = nullptr;
        Entities::Text* tab2 = nullptr;
    };
    Buttons buttons;
    Texts texts;
    Node* foreground = nullptr;
    Node* section1 = nullptr;
    Node* section2 = nullptr;
    Node* sectionContent1 = nullptr;
    Node* sectionContent2 = nullptr;
    Node* rootNode = nullptr;
    Node* missionRedNode = nullptr;  // badge on the one-off tab
    Node* nodeTabBg1 = nullptr;
    Node* nodeTabBg2 = nullptr;
    TaskScrollView* scroll = nullptr;
    std::vector<DailyTaskElement*> dailyTasks;
    std::vector<DailyTaskElement*> missions;
    bool hasInit = false;
    // Told after every claim and refresh with whether anything waits to be claimed (the hub's
    // task badges).
    std::function<void(bool waiting)> onBadge;

    static DailyTask* build(platform::Object* canvas);

    // Anything claimable among the daily rows, the game task and the one-off rows.
    static bool AnyToClaim();

    void OnCreate() override;
    bool CustomShow() override;
    bool CustomHide() override;
    void OnContent();
    void OnUpdateData(std::function<void()> action = nullptr);
    void OnSection1();
    void OnSection2();
    void UpdateMissionList();
    void OnClose();
    // After a row's claim: the flying reward and the badges.
    void OnClaimed(DailyTaskElement* row, Misc::CurrencyType award);
    void RefreshBadges();

    // Shows the one-off rows inside the page and hides the others.
    void CullRows();

private:
    DailyTaskElement* makeRow(Node* container, float y);
    size_t shownMissions_ = 0;
};

}  // namespace Kestrow::Application
