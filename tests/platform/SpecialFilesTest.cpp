// A FIFO or a directory where the game keeps a file of its own is refused at once: opening a
// FIFO blocks until a writer or reader appears, which would hang the start with no message.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Report.h"
#include "platform/ads/JsonLinesAnalytics.h"

namespace fs = std::filesystem;

TEST(Platform_SpecialFiles, FifosAndDirectoriesAreRefusedWithoutBlocking) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("special-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    platform::setLogLevel(platform::LogLevel::Error);
    for (bool fifo : {true, false}) {
        const fs::path prefs = dir / "prefs.sqlite";
        const fs::path analytics = dir / platform::JsonLinesAnalytics::kFileName;
        fs::remove_all(prefs);
        fs::remove_all(analytics);
        if (fifo) {
            ASSERT_EQ(::mkfifo(prefs.c_str(), 0644), 0);
            ASSERT_EQ(::mkfifo(analytics.c_str(), 0644), 0);
        } else {
            fs::create_directories(prefs);
            fs::create_directories(analytics);
        }
        platform::Preferences store(prefs.string());
        EXPECT_FALSE(store.persistent());  // in memory, the special file left alone
        store.setInt("a", 1);
        EXPECT_EQ(store.getInt("a"), 1);
        platform::JsonLinesAnalytics sink(analytics.string());
        sink.record("event", {});
        EXPECT_EQ(fs::is_fifo(prefs), fifo);
        EXPECT_EQ(fs::is_fifo(analytics), fifo);
    }
    platform::setLogLevel(platform::LogLevel::Info);
    fs::remove_all(dir);
}

// A text with broken UTF-8 (a damaged save's marker) is reported, not fatal.
TEST(Platform_SpecialFiles, ReportOfBrokenUtf8DoesNotAbort) {
    platform::Report report;
    report.set("save.WorldName", std::string("De\xff"));
    EXPECT_NE(report.dump().find("WorldName"), std::string::npos);
}
