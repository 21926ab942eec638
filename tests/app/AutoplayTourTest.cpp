#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

// The scripted tour of the windowed check, headless: every hub button and what it opens closed
// by back, the run paused and resumed by back, lost, left through the finish screen and the run
// menu, and the hub's quit question ending the program before its frames run out, without an
// error line, in a left-to-right and a right-to-left language.
TEST(Autoplay_Tour, BackLeadsThroughEveryScreenToTheQuitQuestion) {
    const char* binary = std::getenv("ROLLMERGE_BINARY");
    if (!binary) GTEST_SKIP() << "ROLLMERGE_BINARY is not set";
    for (const char* lang : {"English", "Arab"}) {
        const fs::path dir =
            fs::temp_directory_path() / ("rollmerge-autoplay-tour-" + std::to_string(::getpid()) + lang);
        fs::remove_all(dir);
        fs::create_directories(dir);
        const fs::path report = dir / "report.json", log = dir / "log.txt";
        const std::string cmd = std::string("\"") + binary +
                                "\" --headless --autoplay tour --seed 7 --lang " + lang +
                                " --frames 20000 --data-dir \"" + (dir / "data").string() + "\" --report \"" +
                                report.string() + "\" > \"" + log.string() + "\" 2>&1";
        const int rc = std::system(cmd.c_str());
        nlohmann::json r;
        if (std::ifstream in(report); in) r = nlohmann::json::parse(in, nullptr, false);
        std::stringstream text;
        if (std::ifstream in(log); in) text << in.rdbuf();
        fs::remove_all(dir);
        ASSERT_EQ(rc, 0) << lang;
        ASSERT_TRUE(r.is_object()) << lang;
        EXPECT_TRUE(r["tour"]["done"].get<bool>()) << lang << "\n" << text.str();
        EXPECT_TRUE(r["tour"]["runFinished"].get<bool>()) << lang;
        EXPECT_LT(r["frames"].get<int>(), 20000) << lang << ": the quit question did not end the game";
        EXPECT_GE(r["tour"]["buttons"].get<int>(), 5) << lang;
        EXPECT_EQ(text.str().find("[error]"), std::string::npos) << lang << "\n" << text.str();
    }
}
