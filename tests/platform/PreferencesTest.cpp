/*
 * Tests a key-value store that answers from memory and writes its changed keys to an SQLite file
 * when asked to save. What really reached the file is checked by opening a second Preferences on
 * the same path, often after a block has closed the first. A file that is not a sound store of the
 * expected layout is moved aside and a fresh one started, while a path that cannot be opened
 * leaves the store working in memory. The last test checks that background saves keep the same
 * order as direct ones.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/Preferences.h"

namespace fs = std::filesystem;
using platform::Preferences;

namespace {

class Preferences_File : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "rollmerge-prefs-XXXXXX").string();
        // A new folder for each test, so files set aside by one test are not counted by another.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        path = dir + "/prefs.sqlite";
    }
    void TearDown() override { fs::remove_all(dir); }

    void writeFile(const std::string& file, const std::string& bytes) {
        // The stream closes when the function returns, so the bytes are in the file before a
        // Preferences opens it.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    std::string readFile(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::vector<std::string> asideFiles() {
        std::vector<std::string> out;
        for (const auto& entry : fs::directory_iterator(dir)) {
            std::string name = entry.path().filename().string();
            // rfind with position 0 tries a match at the start of the name and nowhere else, so
            // this is a prefix test.
            if (name.rfind("prefs.sqlite.damaged-", 0) == 0) out.push_back(entry.path().string());
        }
        return out;
    }
    // Runs SQL on the file directly, to lay out files the game did not write.
    void sql(const std::string& statements) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        int rc = sqlite3_exec(db, statements.c_str(), nullptr, nullptr, &error);
        // The message belongs to SQLite and is copied before it is freed. The connection is closed
        // before the assertion too, so a failing statement does not leave the file open.
        std::string message = error ? error : "";
        sqlite3_free(error);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK) << message;
    }

    std::string dir;
    std::string path;
};

TEST_F(Preferences_File, ValuesReadBackByTypeInMemoryAndAfterReopen) {
    {
        Preferences prefs(path);
        ASSERT_TRUE(prefs.persistent());
        prefs.setInt("values.score.best", 1234);
        prefs.setInt("min", INT_MIN);
        prefs.setString("ks.name", "Ölçü 名前");
        prefs.setString("empty", "");
        // The lengths are given because a plain literal would end at the zero byte. Keys and
        // values must both keep their full length.
        prefs.setString(std::string("nul\0key", 7), std::string("a\0b", 3));
        EXPECT_EQ(prefs.getInt("values.score.best", -1), 1234);
        EXPECT_TRUE(prefs.save());
    }
    Preferences prefs(path);
    EXPECT_EQ(prefs.getInt("values.score.best", -1), 1234);
    EXPECT_EQ(prefs.getInt("min", 0), INT_MIN);
    EXPECT_EQ(prefs.getString("ks.name", "?"), "Ölçü 名前");
    EXPECT_TRUE(prefs.hasKey("empty"));
    EXPECT_EQ(prefs.getString("empty", "?"), "");
    EXPECT_EQ(prefs.getString(std::string("nul\0key", 7)), std::string("a\0b", 3));
    // A key of the other type reads as the default.
    EXPECT_EQ(prefs.getString("values.score.best", "def"), "def");
    EXPECT_EQ(prefs.getInt("ks.name", 7), 7);
    EXPECT_FALSE(prefs.hasKey("missing"));
    EXPECT_EQ(prefs.getInt("missing", 5), 5);
}

TEST_F(Preferences_File, OnlySavedChangesReachTheFile) {
    {
        Preferences prefs(path);
        prefs.setInt("kept", 1);
        prefs.save();
        // Getters see the new value at once, but closing the store does not save. The reopened
        // store must therefore show 1 and no "unsaved" key.
        prefs.setInt("kept", 2);
        prefs.setInt("unsaved", 3);
        EXPECT_EQ(prefs.getInt("kept"), 2);
    }
    Preferences prefs(path);
    EXPECT_EQ(prefs.getInt("kept"), 1);
    EXPECT_FALSE(prefs.hasKey("unsaved"));
}

TEST_F(Preferences_File, SaveWritesOnlyTheChangedKeys) {
    Preferences a(path);
    a.setInt("x", 1);
    a.setInt("y", 1);
    a.save();
    Preferences b(path);
    b.setInt("x", 2);
    b.save();
    // `a` still holds x = 1 in memory; saving its change of y must not write x back.
    a.setInt("y", 5);
    a.setInt("y", 6);
    a.setInt("x", 1);  // unchanged value: nothing to write
    // Pending changes are counted by key: y was set twice but counts once, and x was set to the
    // value it already had.
    EXPECT_EQ(a.pendingChanges(), 1u);
    EXPECT_TRUE(a.save());
    EXPECT_EQ(a.lastSaveWrites(), 1);
    EXPECT_EQ(a.pendingChanges(), 0u);
    Preferences c(path);
    // The 2 written by b survives, which shows that a wrote single keys and not its whole memory.
    EXPECT_EQ(c.getInt("x"), 2);
    EXPECT_EQ(c.getInt("y"), 6);
}

TEST_F(Preferences_File, DeletionsAndClearArePersisted) {
    {
        Preferences prefs(path);
        prefs.setInt("a", 1);
        prefs.setString("b", "two");
        prefs.setInt("c", 3);
        prefs.save();
        // The key is already in the file, so this save has to remove a row and not merely forget a
        // pending change.
        prefs.deleteKey("a");
        prefs.save();
    }
    {
        Preferences prefs(path);
        EXPECT_FALSE(prefs.hasKey("a"));
        EXPECT_EQ(prefs.getString("b"), "two");
        prefs.deleteAll();
        EXPECT_FALSE(prefs.hasKey("b"));
        // Set after deleteAll but saved together with it. The clearing has to be applied first, or
        // this key would be lost with the old ones.
        prefs.setInt("after", 9);
        prefs.save();
    }
    Preferences prefs(path);
    EXPECT_EQ(prefs.size(), 1u);
    EXPECT_EQ(prefs.getInt("after"), 9);
}

TEST_F(Preferences_File, KillRightAfterSaveLosesNothing) {
    // The store runs in a child process so that it can be killed for real. SIGKILL lets no
    // destructor or exit handler run, so the parent finds just what save() had finished writing.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Preferences prefs(path);
        // A different value for each key, so rows that were mixed up would show as well as rows
        // that are missing.
        for (int i = 0; i < 200; ++i) prefs.setInt("missions." + std::to_string(i) + ".state", i * 7);
        prefs.setString("ks.user", "player");
        prefs.save();
        prefs.setInt("after.save", 1);
        kill(getpid(), SIGKILL);
        // If the kill failed, the child would end here without running the test program's exit
        // handlers, and the check for a signal below would fail.
        _exit(3);  // not reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    Preferences prefs(path);
    ASSERT_TRUE(prefs.persistent());
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(prefs.getInt("missions." + std::to_string(i) + ".state", -1), i * 7);
    EXPECT_EQ(prefs.getString("ks.user"), "player");
    EXPECT_FALSE(prefs.hasKey("after.save"));
    // Whatever state the kill left the file in, opening it must not mistake it for damage.
    EXPECT_TRUE(asideFiles().empty());
}

TEST_F(Preferences_File, GarbageFileIsSetAsideAndAFreshStoreStarts) {
    const std::string garbage1(4096, '\x5a');
    const std::string garbage2 = "definitely not a database, but longer than a header";
    writeFile(path, garbage1);
    std::string first;
    {
        // The constructor is what opens the file and reports on it, so the capture has to begin
        // before it.
        testing::internal::CaptureStderr();
        Preferences prefs(path);
        std::string log = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(prefs.persistent());
        EXPECT_EQ(prefs.size(), 0u);
        first = prefs.setAsidePath();
        ASSERT_FALSE(first.empty());
        EXPECT_EQ(readFile(first), garbage1);
        // One line that names the file and where it went.
        EXPECT_NE(log.find("[error]"), std::string::npos) << log;
        EXPECT_NE(log.find(first), std::string::npos) << log;
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        prefs.setInt("fresh", 1);
        EXPECT_TRUE(prefs.save());
    }
    {
        Preferences prefs(path);
        EXPECT_EQ(prefs.getInt("fresh"), 1);
        // A sound file opens without anything being moved, so the path is empty.
        EXPECT_TRUE(prefs.setAsidePath().empty());
    }
    // Damaged again within the same second: the earlier set-aside file stays as it was.
    writeFile(path, garbage2);
    testing::internal::CaptureStderr();
    Preferences prefs(path);
    testing::internal::GetCapturedStderr();
    std::string second = prefs.setAsidePath();
    ASSERT_FALSE(second.empty());
    // The two set-aside names must differ even when both are made within one second; otherwise the
    // second move would overwrite the first file.
    EXPECT_NE(second, first);
    EXPECT_EQ(readFile(first), garbage1);
    EXPECT_EQ(readFile(second), garbage2);
    EXPECT_EQ(asideFiles().size(), 2u);
}

TEST_F(Preferences_File, ForeignOrBrokenLayoutsAreSetAside) {
    struct Case {
        const char* name;
        const char* sql;
    };
    // All three are valid SQLite databases, so they must be refused for their content. The last
    // has the right column names but a version above 1, the one used for an accepted file further
    // down.
    const Case cases[] = {
        {"another table", "CREATE TABLE other(a, b);"},
        {"other columns", "CREATE TABLE prefs(k TEXT PRIMARY KEY, v); PRAGMA user_version=1;"},
        {"newer version", "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value); PRAGMA user_version=7;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one folder, so it is emptied for each. The count of one set-aside file
        // then belongs to this case alone.
        fs::remove_all(dir);
        fs::create_directories(dir);
        sql(c.sql);
        testing::internal::CaptureStderr();
        Preferences prefs(path);
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(prefs.persistent());
        EXPECT_FALSE(prefs.setAsidePath().empty()) << log;
        EXPECT_EQ(asideFiles().size(), 1u);
    }
}

TEST_F(Preferences_File, DamagedPagesAreSetAside) {
    {
        Preferences prefs(path);
        // 2000 values of 100 bytes make about 200,000 bytes, far more than the eight pages of 4096
        // (32,768 bytes) required below.
        for (int i = 0; i < 2000; ++i) prefs.setString("key." + std::to_string(i), std::string(100, 'v'));
        prefs.save();
    }
    const std::string good = readFile(path);
    ASSERT_GT(good.size(), 8 * 4096u);
    std::string overwritten = good;
    // Offset 3 * 4096 = 12288 is the start of the fourth page when pages are 4096 bytes. The file
    // header on the first page stays intact, so the damage shows only when the pages themselves
    // are checked or read.
    std::fill_n(overwritten.begin() + 3 * 4096, 64, '\xff');
    // Cut in half: the header promises pages that are gone; overwritten: a page no longer parses.
    for (const std::string& bytes : {good.substr(0, good.size() / 2), overwritten}) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        writeFile(path, bytes);
        testing::internal::CaptureStderr();
        Preferences prefs(path);
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(prefs.setAsidePath().empty()) << log;
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        EXPECT_TRUE(prefs.persistent());
        EXPECT_EQ(prefs.size(), 0u);
    }
}

TEST_F(Preferences_File, RowsWithForeignValuesReadAsAbsentAndStayInTheFile) {
    // The layout and version are accepted here; three of the values are not. 4294967296 is 2 to
    // the power of 32 and does not fit an int, and the store handles neither a real nor a blob.
    sql("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID; PRAGMA user_version=1;"
        "INSERT INTO prefs VALUES('big', 4294967296), ('real', 1.5), ('blob', x'00'), ('ok', 5);");
    testing::internal::CaptureStderr();
    {
        Preferences prefs(path);
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(prefs.setAsidePath().empty());
        // The skipped rows are reported as a count, and they are no reason to set the file aside.
        EXPECT_NE(log.find("3 entries"), std::string::npos) << log;
        EXPECT_EQ(prefs.getInt("ok"), 5);
        EXPECT_EQ(prefs.getInt("big", -1), -1);
        EXPECT_FALSE(prefs.hasKey("real"));
        prefs.setInt("ok", 6);
        prefs.save();
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    // Four rows: the three that were skipped, and "ok", which was updated in place. A save that
    // rewrote the table from memory would leave just one.
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 4);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}

TEST_F(Preferences_File, UnopenableFolderRunsInMemoryAndTouchesNothing) {
    testing::internal::CaptureStderr();
    // The parent folders do not exist and must not be created, which the last check confirms.
    Preferences prefs(dir + "/no/such/folder/prefs.sqlite");
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(prefs.persistent());
    EXPECT_NE(log.find("memory only"), std::string::npos) << log;
    prefs.setInt("a", 1);
    EXPECT_EQ(prefs.getInt("a"), 1);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(prefs.save());
    EXPECT_FALSE(prefs.save());
    log = testing::internal::GetCapturedStderr();
    // Both saves fail, but the problem is logged once, so a game that saves often does not flood
    // its log.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_FALSE(fs::exists(dir + "/no"));
}

}  // namespace

// Background saves: the frame hands the changes over and goes on; they reach the file in the
// order they were made, also mixed with synchronous saves, and a write the disk refused is
// kept for the next save instead of being dropped.
TEST_F(Preferences_File, BackgroundSavesKeepOrderAndSurviveAFailedWrite) {
    {
        Preferences prefs(path);
        prefs.setInt("a", 1);
        prefs.setInt("gone", 5);
        prefs.saveInBackground();
        // The changes stop being pending as soon as they are handed over, whether or not they are
        // in the file yet.
        EXPECT_EQ(prefs.pendingChanges(), 0u);
        prefs.setInt("a", 2);
        prefs.deleteKey("gone");
        prefs.saveInBackground();
        prefs.setInt("a", 3);
        // a has been given the values 1, 2 and 3 in three saves. If this one overtook a background
        // save still waiting, an older value would end up in the file.
        EXPECT_TRUE(prefs.save());  // after the background ones
        prefs.setString("b", "x");
        prefs.saveInBackground();
        // A background save returns before its write is certain, so waiting is what tells whether
        // the writes succeeded.
        EXPECT_TRUE(prefs.waitForWrites());
    }
    {
        Preferences prefs(path);
        EXPECT_EQ(prefs.getInt("a"), 3);
        EXPECT_FALSE(prefs.hasKey("gone"));
        EXPECT_EQ(prefs.getString("b"), "x");

        // Another process holds the file: the background write gives up after the busy wait.
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
        // A second connection plays the other process. Its exclusive transaction locks the file
        // until the COMMIT below, so the background write cannot get in.
        ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        prefs.setInt("a", 4);
        ::testing::internal::CaptureStderr();
        prefs.saveInBackground();
        EXPECT_FALSE(prefs.waitForWrites());
        ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(prefs.pendingChanges(), 1u);  // kept
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        // Nothing is set again before this call: the change that came back after the failed write
        // is what gets saved now.
        prefs.saveInBackground();
        EXPECT_TRUE(prefs.waitForWrites());
        EXPECT_EQ(prefs.pendingChanges(), 0u);
    }
    Preferences prefs(path);
    EXPECT_EQ(prefs.getInt("a"), 4);
}
