// The task popup in the hub scene: rows claimed by taps pay once, also across a restart.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "application/Controller.h"
#include "application/GameDataModel.h"
#include "application/KsConfig.h"
#include "application/PersistData.h"
#include "application/misc/KsDailyTask.h"
#include "application/ui/UiButton.h"
#include "framework/entities/Text.h"
#include "hub/DailyTask.h"
#include "hub/DailyTaskElement.h"
#include "hub/HubScene.h"
#include "hub/MergedController.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "rewards/DailyTaskBiz.h"
#include "support/TestGame.h"

using namespace Kestrow::Application;
using Misc::KsDailyTask;

namespace {

// Runs the game on a given save folder and drives the hub as a player would, through taps on
// widgets. Building a second Hub on the same folder stands for a restart of the program.
struct Hub {
    testing_support::TestGame game;

    explicit Hub(const std::filesystem::path& folder) : game(folder, true) {
        // The hub scene must be registered before "Menu" is loaded, and the half second afterwards
        // lets the scene come up before a test looks for its nodes.
        RegisterHubScene(game.engine());
        // No parked balls: the gold only moves by the rewards.
        for (int& lv : Record().plantLvs) lv = 0;
        game.engine().scenes().load("Menu");
        game.seconds(0.5);
    }
    // Goes through the global controller, so it needs a running game and gives the record of the
    // current one.
    static Kestrow::GameDataModel& Record() { return Controller::instance->dao->GameData; }
    MergedController* hub() { return game.node<MergedController>("MergedController"); }
    DailyTask& popup() { return *hub()->popups.dailyTask; }
    // A finger's tap on the centre of a widget.
    void tap(Kestrow::Node* node) {
        ASSERT_NE(node, nullptr);
        ASSERT_TRUE(node->object().activeInHierarchy()) << node->object().name();
        platform::Vec2 at = node->object().getComponent<platform::RectTransform>()->screenRect().center();
        // Press and release fall in separate frames, so the event system handles them one after
        // the other, as with a real finger.
        game.engine().events().pointerDown(0, at);
        game.frames(1);
        game.engine().events().pointerUp(0, at);
        game.frames(1);
    }
    // A failed ASSERT in a helper leaves only the helper; the test that called it goes on.
    void open() {
        ASSERT_TRUE(game.tap("Canvas/Merged/Tasks"));
        game.seconds(0.5);
        ASSERT_TRUE(popup().IsOpen());
    }
    // Looks through both tabs for the row that carries this task. Rows without an item or not
    // currently created are skipped, so a null result means the task is not on display.
    DailyTaskElement* rowOf(int taskId) {
        for (auto* list : {&popup().dailyTasks, &popup().missions})
            for (DailyTaskElement* e : *list)
                if (e->item && e->item->taskId == taskId && e->states.create) return e;
        return nullptr;
    }
    static std::string label(Kestrow::Entities::Text* t) { return t->components.text->text; }
};

// Gives each run its own save folder. The process id keeps parallel runs apart, and deleting at
// the start as well clears what a stopped run with the same id left behind.
struct FolderGuard {
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("rollmerge-task-claim-" + std::to_string(::getpid()));
    FolderGuard() { std::filesystem::remove_all(path); }
    ~FolderGuard() { std::filesystem::remove_all(path); }
};

constexpr int kMergeRow = 1001;   // 30 merges pay 30 diamonds
constexpr int kOneOffRow = 2003;  // a ball of level 3 pays 1600 gold

}  // namespace

TEST(Hub_DailyTask, ClaimedRowsPayOnceAlsoAfterARestart) {
    // Declared before the hubs, so it is destroyed after them and the folder is deleted only when
    // no game uses it.
    FolderGuard folder;
    int diamonds = 0;
    double gold = 0;
    {
        // This first game lives only inside the block; it has shut down before the second one
        // opens the same folder.
        Hub h(folder.path);
        DailyTaskBiz& biz = *Controller::instance->taskBiz;
        // Exactly the goal of the merge row, so the label reads 30/30 and the row can be claimed.
        for (int i = 0; i < 30; ++i) biz.MergedBall();
        biz.GetBall(3, 1);
        h.open();
        DailyTaskElement* merge = h.rowOf(kMergeRow);
        ASSERT_NE(merge, nullptr);
        EXPECT_EQ(Hub::label(merge->txtProgress), "30/30");
        diamonds = Hub::Record().diamond;
        gold = Hub::Record().gold;
        // Two quick taps: the second finds the row claimed.
        h.tap(merge->btnGet);
        EXPECT_FALSE(merge->btnGet->object().activeInHierarchy());
        EXPECT_EQ(Hub::label(merge->txtUnopen), "RECEIVED");
        EXPECT_EQ(Hub::Record().diamond, diamonds + 30);
        // Calls the handler directly, since the hidden button can no longer be tapped. The refusal
        // must therefore come from the row's state and not from the button being out of sight.
        merge->OnDiamond();
        EXPECT_EQ(Hub::Record().diamond, diamonds + 30);

        // The one-off row on the second tab: paid in gold, then gone from the list.
        const size_t before = Misc::KsConfig::Instance().missions.size();
        // The one-off rows are on the second tab, which must be opened before their buttons can be
        // tapped.
        h.tap(h.popup().buttons.section2);
        DailyTaskElement* oneOff = h.rowOf(kOneOffRow);
        ASSERT_NE(oneOff, nullptr);
        EXPECT_TRUE(h.popup().missionRedNode->states.create) << "the tab shows something to claim";
        h.tap(oneOff->btnGet);
        EXPECT_DOUBLE_EQ(Hub::Record().gold, gold + 1600);
        // Claiming removes the mission from the shared configuration too, not just its row from
        // the popup.
        EXPECT_EQ(Misc::KsConfig::Instance().missions.size(), before - 1);
        EXPECT_EQ(h.rowOf(kOneOffRow), nullptr);
        EXPECT_FALSE(h.popup().missionRedNode->states.create);
        // Read again after both claims: these are the amounts the restarted game must load.
        diamonds = Hub::Record().diamond;
        gold = Hub::Record().gold;
    }
    // The program starts again on the same device: nothing is paid a second time.
    Hub h(folder.path);
    EXPECT_EQ(Hub::Record().diamond, diamonds);
    EXPECT_DOUBLE_EQ(Hub::Record().gold, gold);
    h.open();
    DailyTaskElement* merge = h.rowOf(kMergeRow);
    ASSERT_NE(merge, nullptr);
    // State 2 marks a claimed row. It has to come back from the save, or the 30 diamonds could be
    // claimed again.
    EXPECT_EQ(merge->item->state, 2);
    EXPECT_FALSE(merge->btnGet->object().activeInHierarchy());
    merge->OnDiamond();
    EXPECT_EQ(Hub::Record().diamond, diamonds);
    h.tap(h.popup().buttons.section2);
    EXPECT_EQ(h.rowOf(kOneOffRow), nullptr) << "a claimed one-off row never comes back";
}

TEST(Hub_DailyTask, TheGameTaskIsClaimedFromThePopupAndShowsTheNextMission) {
    FolderGuard folder;
    Hub h(folder.path);
    DailyTaskBiz& biz = *Controller::instance->taskBiz;
    Mission& m = *biz.GetCurrentMission();
    // Copied before the claim, because claiming moves the game on to the next mission.
    const int reward = m.values.currency;
    // Progress is set equal to the goal and the state is changed by hand, so the mission can be
    // claimed without playing it.
    m.values.start = m.values.complete;
    m.ChangeState(Mission::State::COMPLETE);
    h.open();
    DailyTaskElement* row = h.rowOf(DailyTaskBiz::kGameTaskId);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->btnGet->object().activeInHierarchy());
    const int diamonds = Hub::Record().diamond;
    h.tap(row->btnGet);
    EXPECT_EQ(Hub::Record().diamond, diamonds + reward);
    EXPECT_EQ(biz.GetCurrentMission()->GetIndex(), 2);
    // The row is reused, not removed: its item goes back to state 0, its text becomes that of
    // mission 2, and its button is hidden until that mission is complete.
    EXPECT_EQ(row->item->state, 0);
    EXPECT_EQ(Hub::label(row->txtDesc), biz.GetCurrentMission()->GetDescription());
    EXPECT_FALSE(row->btnGet->object().activeInHierarchy());
}
