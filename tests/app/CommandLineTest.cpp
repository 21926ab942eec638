// The program as a player or a script starts it: options, refusals, exit codes and the report.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// The code stays -1 unless the program ended by itself, so a crash cannot pass for one of the
// expected exit codes.
struct Outcome {
    int code = -1;
    std::string out;
    std::string err;
};

// Reads bytes unchanged, which the PNG test needs. A file that cannot be opened gives an empty
// string.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Inside single quotes the shell takes everything literally except the quote itself, so each one
// closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
std::string shellQuoted(const std::string& arg) {
    std::string q = "'";
    for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Each test gets a fresh fixture, and with it its own folder, so no test sees a save or report of
// another.
class CommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        const char* binary = std::getenv("ROLLMERGE_BINARY");
        if (!binary || !fs::exists(binary)) GTEST_SKIP() << "ROLLMERGE_BINARY names no program";
        binary_ = binary;
    }
    // Runs the program to its end through the shell. Both output files are overwritten by the next
    // run, so they are read into the Outcome at once.
    Outcome run(const std::vector<std::string>& args) {
        std::string cmd = shellQuoted(binary_);
        for (const std::string& a : args) cmd += " " + shellQuoted(a);
        fs::path out = folder.path() / "stdout.txt", err = folder.path() / "stderr.txt";
        // The redirections stay outside the quotes so the shell acts on them; the empty input
        // keeps the program from waiting on a terminal.
        cmd += " </dev/null >" + shellQuoted(out.string()) + " 2>" + shellQuoted(err.string());
        int status = std::system(cmd.c_str());
        Outcome o;
        // std::system returns a wait status, not the exit code, so it has to be unpacked first.
        o.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        o.out = slurp(out);
        o.err = slurp(err);
        return o;
    }
    // Only names the folder and does not create it: the refusal test takes its existence as the
    // sign that the game started.
    std::string data() const { return (folder.path() / "data").string(); }

    testing_support::TempFolder folder{"rollmerge-cli"};
    std::string binary_;
};

TEST_F(CommandLine, HelpListsTheOptionsAndExitsZero) {
    Outcome o = run({"--help"});
    EXPECT_EQ(o.code, 0);
    for (const char* option :
         {"--headless", "--frames", "--data-dir", "--report", "--screenshot", "--autoplay"})
        EXPECT_NE(o.out.find(option), std::string::npos) << option;
}

// Every refusal exits 2 before the game starts (no data folder is made) with a message that says
// what was wrong in a line a person can read.
TEST_F(CommandLine, BadOptionsAreRefusedAtStartWithAReadableMessage) {
    // A plain file, used below as if it were a folder, to make a report path whose parent exists
    // but cannot hold files.
    const fs::path aFile = folder.path() / "plain.txt";
    std::ofstream(aFile) << "x";
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // The frame counts cover a negative number, digits followed by letters, and a value beyond the
    // 2147483647 of a 32-bit int.
    const Case cases[] = {
        {{"--no-such-option"}, "--no-such-option"},
        {{"--frames", "-1"}, "whole number of frames"},
        {{"--frames", "12abc"}, "whole number of frames"},
        {{"--frames", "99999999999"}, "whole number of frames"},
        {{"--ads", "sometimes"}, "sometimes"},
        {{"--autoplay", "chess"}, "no bot plays 'chess'"},
        {{"--clock-start", "1798794000"}, "--clock-start needs --headless --autoplay hub"},
        {{"--clock-start", "-5", "--autoplay", "hub"}, "--clock-start"},
        {{"--report", (folder.path() / "missing" / "r.json").string()}, "folder that does not exist"},
        {{"--report", folder.path().string() + "/"}, "names a folder"},
        {{"--report", folder.path().string()}, "not a regular file"},
        {{"--report", (aFile / "r.json").string()}, "folder that does not exist"},
        {{"--screenshot", (folder.path() / "missing" / "shot.png").string()}, "--screenshot"},
    };
    for (const Case& c : cases) {
        // The options in front are valid by themselves, so the refusal comes from the case's own,
        // added last. A --frames case therefore gives that option twice, the bad value second.
        std::vector<std::string> args = {"--headless", "--frames", "1", "--data-dir", data()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        Outcome o = run(args);
        std::string line = c.args[0] + " " + (c.args.size() > 1 ? c.args[1] : "");
        EXPECT_EQ(o.code, 2) << line << ": " << o.err;
        // Without a line break find returns npos and substr takes the whole text, so a message of
        // one unfinished line works too.
        std::string first = o.err.substr(0, o.err.find('\n'));
        EXPECT_NE(first.find(c.says), std::string::npos) << line << ": " << first;
        EXPECT_LT(first.size(), 200u) << line << ": " << first;
        // All cases share this folder, so once one of them creates it, the later ones fail here as
        // well.
        EXPECT_FALSE(fs::exists(data())) << line << ": the game started before refusing";
    }
}

TEST_F(CommandLine, UnknownSceneIsRefused) {
    Outcome o = run({"--headless", "--frames", "1", "--data-dir", data(), "--scene", "Nowhere"});
    EXPECT_EQ(o.code, 2);
    EXPECT_NE(o.err.find("no scene named 'Nowhere'"), std::string::npos) << o.err;
}

TEST_F(CommandLine, HeadlessRunWritesTheReportAndExitsZero) {
    fs::path report = folder.path() / "report.json";
    Outcome o = run(
        {"--headless", "--frames", "90", "--seed", "3", "--data-dir", data(), "--report", report.string()});
    // Stops here on failure, because parsing a missing report would throw and hide the program's
    // own message.
    ASSERT_EQ(o.code, 0) << o.err;
    nlohmann::json r = nlohmann::json::parse(slurp(report));
    EXPECT_EQ(r["frames"], 90);
    // No --scene was given, so this also pins the scene the program starts in by default.
    EXPECT_EQ(r["scene"], "Menu");
    EXPECT_TRUE(r["root"]["state"].is_string());
    EXPECT_TRUE(r["save"]["gold"].is_number());
    EXPECT_TRUE(r["counters"]["level"].is_number());
    EXPECT_TRUE(fs::exists(fs::path(data()) / "prefs.sqlite"));
}

TEST_F(CommandLine, BotRunIsReportedInItsScene) {
    fs::path report = folder.path() / "report.json";
    Outcome o = run({"--headless", "--frames", "600", "--data-dir", data(), "--scene", "Application",
                     "--autoplay", "run", "--report", report.string()});
    ASSERT_EQ(o.code, 0) << o.err;
    nlohmann::json r = nlohmann::json::parse(slurp(report));
    EXPECT_EQ(r["frames"], 600);
    EXPECT_EQ(r["scene"], "Application");
    EXPECT_EQ(r["autoplay"], "run");
    // Lower bounds only: the test asks that the bot played and scored, not how well.
    EXPECT_GE(r["run"]["games"], 1);
    EXPECT_GT(r["run"]["bestScore"], 0);
}

TEST_F(CommandLine, HeadlessScreenshotIsAPngOrAFailure) {
    fs::path shot = folder.path() / "shot.png";
    Outcome o = run({"--headless", "--frames", "5", "--data-dir", data(), "--screenshot", shot.string()});
    // Only exit code 1 together with this message counts as a machine without offscreen drawing;
    // any other failure goes on to the assertion and fails.
    if (o.code == 1 && o.err.find("no offscreen GL context") != std::string::npos)
        GTEST_SKIP() << "no offscreen GLES context here: " << o.err;
    ASSERT_EQ(o.code, 0) << o.err;
    // A PNG starts with the byte 0x89 and the letters PNG. The escape ends before the P, which is
    // no hex digit.
    EXPECT_EQ(slurp(shot).substr(0, 4), "\x89PNG");
}

}  // namespace
