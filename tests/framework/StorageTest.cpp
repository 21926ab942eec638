/*
 * Checks the typed key-value calls of Storage against the preferences store that
 * platform::services() points to. Because that pointer is global, each test installs its own store
 * and puts the earlier services back afterwards. Separate tests cover a store backed by a file,
 * reopened to see what was written, and the case with no store, where values are kept in memory.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>

#include "framework/Storage.h"
#include "platform/Preferences.h"
#include "platform/Services.h"

using Kestrow::Storage;

namespace {

class Storage_Store : public ::testing::Test {
protected:
    void SetUp() override {
        saved = platform::services();
        platform::services().preferences = &prefs;
    }
    void TearDown() override { platform::services() = saved; }

    // The whole set of services is copied and put back in TearDown, which runs before prefs is
    // destroyed, so the global pointer does not outlive the store.
    platform::Services saved;
    platform::Preferences prefs;
};

}  // namespace

TEST_F(Storage_Store, BoolIsTrueOnlyForOne) {
    EXPECT_FALSE(Storage::GetBool("states.flag"));
    Storage::SetInt("states.flag", 2);
    EXPECT_FALSE(Storage::GetBool("states.flag"));
    Storage::SetInt("states.flag", -1);
    EXPECT_FALSE(Storage::GetBool("states.flag"));
    Storage::SetBool("states.flag", true);
    EXPECT_EQ(Storage::GetInt("states.flag"), 1);
    EXPECT_TRUE(Storage::GetBool("states.flag"));
    Storage::SetBool("states.flag", false);
    // The default of 7 proves that false is stored as a real 0; a missing key would give 7.
    EXPECT_EQ(Storage::GetInt("states.flag", 7), 0);
    // The text "1" is not converted to a number, so it does not count as true.
    Storage::SetString("states.text", "1");
    EXPECT_FALSE(Storage::GetBool("states.text"));
}

TEST_F(Storage_Store, CountersAndDefaults) {
    EXPECT_EQ(Storage::GetInt("values.score.best"), 0);
    EXPECT_EQ(Storage::GetInt("values.score.best", 42), 42);
    EXPECT_EQ(Storage::GetString("ks.name", "guest"), "guest");
    Storage::IncreaseInt("values.games", 3);
    Storage::IncreaseInt("values.games", 2);
    Storage::DecreaseInt("values.games", 1);
    EXPECT_EQ(Storage::GetInt("values.games"), 4);
    // A missing counter starts from 0, so taking 5 away leaves -5.
    Storage::DecreaseInt("values.debt", 5);
    EXPECT_EQ(Storage::GetInt("values.debt"), -5);
    Storage::SetInt("values.top", INT_MAX);
    // Counters wrap at the end of the int range: INT_MAX plus 1 reads back as INT_MIN.
    Storage::IncreaseInt("values.top", 1);
    EXPECT_EQ(Storage::GetInt("values.top"), INT_MIN);
    Storage::Clear();
    EXPECT_FALSE(Storage::HasKey("values.games"));
}

TEST(Storage_File, SaveReachesTheFile) {
    std::string pattern = (std::filesystem::temp_directory_path() / "rollmerge-storage-XXXXXX").string();
    // mkdtemp overwrites the X characters in place, so from here on pattern holds the real folder
    // name.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::string path = std::string(pattern) + "/prefs.sqlite";
    platform::Services saved = platform::services();
    {
        platform::Preferences prefs(path);
        platform::services().preferences = &prefs;
        Storage::SetString("ks.userName", "Ada");
        Storage::SetInt("states.music", 1);
        Storage::Save();
        // prefs ends with this block, so the global pointer is cleared first.
        platform::services().preferences = nullptr;
    }
    platform::Preferences reopened(path);
    EXPECT_EQ(reopened.getString("ks.userName"), "Ada");
    EXPECT_EQ(reopened.getInt("states.music"), 1);
    platform::services() = saved;
    std::filesystem::remove_all(pattern);
}

TEST(Storage_NoStore, KeepsValuesInMemoryAndWarnsOnce) {
    platform::Services saved = platform::services();
    platform::services().preferences = nullptr;
    testing::internal::CaptureStderr();
    Storage::SetInt("ks.memory", 5);
    Storage::IncreaseInt("ks.memory", 1);
    EXPECT_EQ(Storage::GetInt("ks.memory"), 6);
    std::string log = testing::internal::GetCapturedStderr();
    // Must run while the store is still null, so that it empties the in-memory values and not the
    // store restored on the next line.
    Storage::Clear();
    platform::services() = saved;
    // The warning comes once per process; an earlier test may have drawn it already.
    EXPECT_LE(std::count(log.begin(), log.end(), '\n'), 1) << log;
}
