#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace fs = std::filesystem;

// The run bot plays on after wins that bring a new ball: its popup leads to the hub, whose play
// button brings the run back. Stuck on that popup, it would win only the first few levels.
TEST(Autoplay_Run, WinsLevelAfterLevelThroughTheHub) {
    const char* binary = std::getenv("ROLLMERGE_BINARY");
    if (!binary) GTEST_SKIP() << "ROLLMERGE_BINARY is not set";
    const fs::path dir = fs::temp_directory_path() / ("rollmerge-autoplay-run-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path report = dir / "report.json";
    const std::string cmd = std::string("\"") + binary +
                            "\" --headless --scene Application --autoplay run --seed 1" +
                            " --frames 100000 --data-dir \"" + (dir / "data").string() + "\" --report \"" +
                            report.string() + "\" > \"" + (dir / "log.txt").string() + "\" 2>&1";
    const int rc = std::system(cmd.c_str());
    nlohmann::json r;
    if (std::ifstream in(report); in) r = nlohmann::json::parse(in, nullptr, false);
    fs::remove_all(dir);
    ASSERT_EQ(rc, 0);
    ASSERT_TRUE(r.is_object());
    EXPECT_GE(r["run"]["wins"].get<int>(), 10);
    EXPECT_GE(r["run"]["wonLevel"].get<int>(), 10);
}
