// A merge that reaches a new ball level is saved at once: a program killed right after it
// (SIGKILL: no destructors, no flush) starts again into the same hub.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>

#include "application/Controller.h"
#include "application/GameDataModel.h"
#include "application/KsConfig.h"
#include "application/PersistData.h"
#include "hub/HubScene.h"
#include "hub/ParkingManager.h"
#include "hub/ParkingPlace.h"
#include "hub/Plane.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "support/TestGame.h"

using namespace Kestrow::Application;

namespace {

// What the child's record held when the new ball level was announced, just before its save.
struct Snapshot {
    // Snapshots cross the pipe as raw bytes, so the fields must stay plain values. A string,
    // vector or pointer here would hand the parent an address from the child's memory.
    double gold = 0;
    int diamond = 0, exp = 0, playerLevel = 0, level = 0, selBall = 0;
    int boosterMoneyLv = 0, discountLv = 0, mergedCount = 0;
    float boosterMoney = 0, discount = 0;
    std::array<int, 12> plantLvs{};
};

// Used on the child's record at the announcement and on the reloaded one, so both sides are read
// the same way. A field added to Snapshot must also be copied here and compared in the test.
Snapshot Take(const Kestrow::GameDataModel& d) {
    Snapshot s;
    s.gold = d.gold;
    s.diamond = d.diamond;
    s.exp = d.exp;
    s.playerLevel = d.playerLevel;
    s.level = d.level;
    s.selBall = d.selBall;
    s.boosterMoneyLv = d.boosterMoneyLv;
    s.discountLv = d.discountLv;
    s.mergedCount = d.mergedCount;
    s.boosterMoney = d.boosterMoney;
    s.discount = d.discount;
    for (size_t i = 0; i < 12; ++i) s.plantLvs[i] = d.plantLvs[i];
    return s;
}

// Goes through the controller at each call, so the same helper serves the child's game and the
// restarted one.
Kestrow::GameDataModel& Record() {
    return Controller::instance->dao->GameData;
}

// The object must carry a RectTransform, as the component is used unchecked.
platform::Vec2 Centre(platform::Object& o) {
    return o.getComponent<platform::RectTransform>()->screenRect().center();
}

// The child: a hub with two balls of the highest level, merged by a drag; killed in the frame
// of the release. Writes the snapshot to `fd` first. Never returns.
[[noreturn]] void MergeAndDie(const std::filesystem::path& folder, int fd) {
    testing_support::TestGame game(folder, true);
    RegisterHubScene(game.engine());
    auto& d = Record();
    // The record is filled before the scene loads, because the hub builds its places and balls
    // from it.
    d.playerLevel = 3;
    d.level = 4;
    d.selBall = 3;
    d.gold = 123456.5;
    d.diamond = 321;
    d.boosterMoneyLv = 2;
    d.discountLv = 1;
    // Places 0 and 1 hold level 4, equal to d.level, so merging them gives 5, a new highest level.
    // The balls in places 2 to 4 take no part.
    const int board[12] = {4, 4, 2, 1, 3, 0, 0, 0, 0, 0, 0, 0};
    for (size_t i = 0; i < 12; ++i) d.plantLvs[i] = board[i];
    game.engine().scenes().load("Menu");
    game.seconds(0.5);
    ParkingManager* mgr = ParkingManager::Instance;
    // Each exit code names the step that failed, and the parent prints it. _exit is used because a
    // plain exit would run the exit handlers and stdio flushes inherited from the test runner.
    if (!mgr || !mgr->GetPlace(0)->GetPlane()) _exit(2);

    Snapshot snap;
    bool announced = false;
    // The listener writes to locals by reference, so it is removed again below. A merge that
    // announces nothing leaves `announced` false and ends in exit code 3.
    int token = ParkingManager::OnBallChange.add([&] {
        snap = Take(Record());
        announced = true;
    });
    auto& events = game.engine().events();
    platform::Vec2 from = Centre(mgr->GetPlace(0)->GetPlane()->object());
    platform::Vec2 to = Centre(mgr->GetPlace(1)->object());
    events.pointerDown(0, from);
    game.frames(1);
    // Six equal steps with a frame after each, so the hub sees a moving finger. Step 3 is halfway
    // and step 6 lands exactly on the target.
    for (int i = 1; i <= 6; ++i) {
        events.pointerMove(0, {from.x + (to.x - from.x) * i / 6, from.y + (to.y - from.y) * i / 6});
        game.frames(1);
    }
    events.pointerUp(0, to);
    // Only one frame runs after the release, so a save that waited for a later timer would not be
    // on disk.
    game.frames(1);
    ParkingManager::OnBallChange.remove(token);
    if (!announced) _exit(3);
    // The snapshot is far smaller than PIPE_BUF, so it goes out in one piece without waiting for
    // the reader, and the kernel keeps it after the writer is dead.
    if (write(fd, &snap, sizeof snap) != static_cast<ssize_t>(sizeof snap)) _exit(4);
    raise(SIGKILL);
    _exit(5);
}

}  // namespace

TEST(HubSave, ANewBallLevelSurvivesAKillRightAfterTheMerge) {
    // The path is built before the fork, so child and parent use the same folder, and the process
    // id keeps parallel runs apart.
    const auto folder =
        std::filesystem::temp_directory_path() / ("rollmerge-kill-" + std::to_string(::getpid()));
    // Process ids are reused, so an old folder of the same name could otherwise supply a stale
    // record.
    std::filesystem::remove_all(folder);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        MergeAndDie(folder, fds[1]);
    }
    // The parent must drop its own write end. Otherwise a child that exits without writing would
    // leave read waiting for ever instead of returning 0.
    close(fds[1]);
    Snapshot saved;
    const ssize_t got = read(fds[0], &saved, sizeof saved);
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Checked before the byte count, so a child that gave up early is reported by its exit code
    // and not as a short read.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child did not reach the kill (exit code " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1)
        << ")";
    ASSERT_EQ(got, static_cast<ssize_t>(sizeof saved));
    // The merge itself: place 0 emptied, place 1 holds the new highest level 5.
    EXPECT_EQ(saved.level, 5);
    EXPECT_EQ(saved.plantLvs[0], 0);
    EXPECT_EQ(saved.plantLvs[1], 5);

    {
        testing_support::TestGame game(folder, true);
        // Taken before the hub scene loads, so these values come from the saved record and not
        // from anything the hub does on loading.
        const Snapshot loaded = Take(Record());
        EXPECT_EQ(loaded.plantLvs, saved.plantLvs);
        EXPECT_EQ(loaded.gold, saved.gold);
        EXPECT_EQ(loaded.diamond, saved.diamond);
        EXPECT_EQ(loaded.exp, saved.exp);
        EXPECT_EQ(loaded.playerLevel, saved.playerLevel);
        EXPECT_EQ(loaded.level, saved.level);
        EXPECT_EQ(loaded.selBall, saved.selBall);
        EXPECT_EQ(loaded.boosterMoneyLv, saved.boosterMoneyLv);
        EXPECT_EQ(loaded.discountLv, saved.discountLv);
        EXPECT_EQ(loaded.mergedCount, saved.mergedCount);

        // The hub built from it: the same open places, balls, highest level and boosters.
        RegisterHubScene(game.engine());
        game.engine().scenes().load("Menu");
        game.seconds(0.5);
        ParkingManager* mgr = ParkingManager::Instance;
        ASSERT_NE(mgr, nullptr);
        EXPECT_EQ(mgr->planeCount, Misc::KsConfig::CalOpenPlaneCount(saved.playerLevel));
        // The expected income is added up from the balls themselves. With the board {0, 5, 2, 1,
        // 3} it is the sum for levels 5, 2, 1 and 3; empty places add nothing.
        double profit = 0;
        for (int i = 0; i < ParkingManager::kPlaces; ++i) {
            ParkingPlace* place = mgr->GetPlace(i);
            const int code = saved.plantLvs[static_cast<size_t>(i)];
            Plane* plane = place->GetPlane();
            EXPECT_EQ(plane ? plane->Level() : 0, code) << "place " << i;
            if (code > 0 && code <= ParkingManager::kMaxBallLevel)
                profit += mgr->BallOfLevel(code)->outPutGoldSecond;
        }
        EXPECT_EQ(mgr->curLevelBall->level, saved.level);
        // The child began with selBall 3, the zero-based index of level 4; after the merge the
        // selection is expected at the new highest level.
        EXPECT_EQ(mgr->curSelBall->level, saved.level);
        EXPECT_FLOAT_EQ(Record().boosterMoney, saved.boosterMoney);
        EXPECT_FLOAT_EQ(Record().discount, saved.discount);
        EXPECT_DOUBLE_EQ(Record().profitPerSecond, profit);
    }
    std::filesystem::remove_all(folder);
}
