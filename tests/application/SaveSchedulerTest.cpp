// The root's save scheduler in a running game: changes every frame reach the disk about once a
// second, both the hub record and the preference store.
#include <gtest/gtest.h>

#include "application/Controller.h"
#include "application/PersistData.h"
#include "framework/Storage.h"
#include "support/TestGame.h"

using Kestrow::Storage;
using Kestrow::Application::Controller;
using Kestrow::Application::PersistData;
using testing_support::TestGame;

TEST(Application_SaveScheduler, ChangesEveryFrameAreWrittenAboutOnceASecond) {
    TestGame game;
    PersistData& dao = *Controller::instance->dao;
    game.frames(2);
    dao.WaitForWrites();
    const long long writesBefore = dao.Writes();
    int preferenceFlushes = 0;
    for (int i = 0; i < 180; ++i) {  // three seconds
        dao.AddDiamond(1);
        Storage::SetInt("test.counter", i);
        Storage::Save();  // a save point every frame: left to the scheduler
        game.frames(1);
        // Real time: each write ends long before the next is due (the loop runs ~100x faster,
        // and a faster-than-real-time game folds writes in flight into the newest).
        dao.WaitForWrites();
        if (game.preferences().pendingChanges() == 0) ++preferenceFlushes;
    }
    dao.WaitForWrites();
    const long long writes = dao.Writes() - writesBefore;
    EXPECT_GE(writes, 2);
    EXPECT_LE(writes, 4);
    EXPECT_GE(preferenceFlushes, 2);
    EXPECT_LE(preferenceFlushes, 4);

    // What is on disk is at most a second behind.
    PersistData reread(game.dataFolder().string());
    reread.Load();
    EXPECT_GE(reread.GameData.diamond, dao.GameData.diamond - 61);
}
