// The game program as a player's device runs it: killed at random moments, stopped by signals,
// started twice on one folder. Each case reads back what a next start would load.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "application/PersistData.h"
#include "platform/Log.h"

extern char** environ;

namespace fs = std::filesystem;
using Kestrow::GameDataModel;
using Kestrow::Application::PersistData;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

using Clock = std::chrono::steady_clock;

// One run of the game program with its stdout on a pipe; stderr goes to a file.
class Game {
public:
    Game(std::vector<std::string> args, const fs::path& errors) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        out_ = fds[0];
    }
    ~Game() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            Wait();
        }
        if (out_ >= 0) ::close(out_);
    }
    bool started() const { return pid_ > 0; }
    void Signal(int s) { ::kill(pid_, s); }
    // Reads what arrives until `deadline`, or until the pipe closes. False at end of output.
    bool ReadUntil(Clock::time_point deadline) {
        for (;;) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) return true;
            pollfd p{out_, POLLIN, 0};
            int r = ::poll(&p, 1, static_cast<int>(left));
            if (r <= 0) continue;
            char buf[4096];
            ssize_t n = ::read(out_, buf, sizeof buf);
            if (n <= 0) return false;
            text_.append(buf, static_cast<size_t>(n));
        }
    }
    void ReadToEnd() {
        while (ReadUntil(Clock::now() + std::chrono::seconds(30))) {
        }
    }
    // Exit code, or 128 + signal.
    int Wait() {
        int status = 0;
        if (pid_ <= 0 || ::waitpid(pid_, &status, 0) != pid_) return -1;
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    const std::string& text() const { return text_; }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string text_;
};

struct Progress {
    double t = 0;
    int level = 0;
    int merges = 0;
    int diamond = 0;
};

std::vector<Progress> ParseProgress(const std::string& text) {
    std::vector<Progress> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        Progress p;
        if (std::sscanf(line.c_str(), "progress t=%lf level=%d merges=%d diamond=%d", &p.t, &p.level, &p.merges,
                        &p.diamond) == 4)
            out.push_back(p);
    }
    return out;
}

class GameProcess : public ::testing::Test {
protected:
    void SetUp() override {
        const char* bin = std::getenv("ROLLMERGE_BINARY");
        if (!bin || !fs::exists(bin)) GTEST_SKIP() << "ROLLMERGE_BINARY is not set";
        binary_ = bin;
        dir_ = fs::path(::testing::TempDir()) /
               ("process-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
        platform::setLogLevel(platform::LogLevel::Info);
    }

    std::vector<std::string> Args(std::vector<std::string> more) const {
        std::vector<std::string> a{binary_, "--headless", "--data-dir", (dir_ / "data").string()};
        a.insert(a.end(), more.begin(), more.end());
        return a;
    }
    // What the next start of the game would load, read without changing the folder.
    GameDataModel Saved() const {
        platform::setLogLevel(platform::LogLevel::Error);
        PersistData pd((dir_ / "data").string());
        pd.SetReadOnly(true, "a test reads it");
        pd.Load();
        platform::setLogLevel(platform::LogLevel::Info);
        return pd.GameData;
    }
    bool HasSave() const { return fs::exists(dir_ / "data" / "userData" / "default.dat"); }
    std::vector<std::string> SetAside() const {
        std::vector<std::string> out;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(dir_ / "data" / "userData", ec))
            if (e.path().filename().string().find(".damaged-") != std::string::npos)
                out.push_back(e.path().filename().string());
        return out;
    }
    fs::path Errors() const { return dir_ / "stderr.txt"; }
    std::string ErrorText() const {
        std::ifstream in(Errors());
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::string binary_;
    fs::path dir_;
};

}  // namespace

// Killed at random moments on one folder, the game never loses more than the last seconds of
// play: the file never falls behind what the game showed five seconds (of play) before the
// kill, and nothing is ever set aside as damaged.
TEST_F(GameProcess, RandomKillsWhilePlayingTheHubLoseOnlyTheLastSeconds) {
    // Lighter under the sanitizers, where the game starts and plays several times slower.
    const int kills = kSanitized ? 25 : 100;
    std::mt19937 random(20261224);
    // Kill moments are drawn in the game's own seconds of play, so a slow or busy machine kills
    // at the same points of play; every tenth kill lands in start-up instead.
    std::uniform_real_distribution<double> playSeconds(0.0, 40.0);
    std::uniform_int_distribution<int> startupMs(0, 300);
    int checked = 0;
    int highest = 0;
    for (int i = 0; i < kills; ++i) {
        Game game(Args({"--frames", "100000000", "--autoplay", "hub", "--progress", "--seed", std::to_string(i + 1)}),
                  Errors());
        ASSERT_TRUE(game.started());
        if (i % 10 == 0) {
            game.ReadUntil(Clock::now() + std::chrono::milliseconds(startupMs(random)));
        } else {
            const double target = playSeconds(random);
            const auto deadline = Clock::now() + std::chrono::seconds(60);
            for (;;) {
                const std::vector<Progress> sofar = ParseProgress(game.text());
                if (!sofar.empty() && sofar.back().t >= target) break;
                if (Clock::now() >= deadline || !game.ReadUntil(Clock::now() + std::chrono::milliseconds(2))) break;
            }
        }
        game.Signal(SIGKILL);
        game.ReadToEnd();
        ASSERT_EQ(game.Wait(), 128 + SIGKILL);

        const GameDataModel saved = Saved();
        const std::vector<Progress> lines = ParseProgress(game.text());
        if (!lines.empty()) {
            const double cutoff = lines.back().t - 5.0;
            const Progress* ref = nullptr;
            for (const auto& p : lines)
                if (p.t <= cutoff) ref = &p;
            if (ref) {
                ++checked;
                EXPECT_GE(saved.level, ref->level) << "kill " << i << " at t=" << lines.back().t;
                EXPECT_GE(saved.mergedCountAcc, ref->merges) << "kill " << i << " at t=" << lines.back().t;
            }
            // The next start goes on from where this one started, never from further back.
            EXPECT_GE(saved.mergedCountAcc, lines.front().merges) << "kill " << i;
        }
        highest = std::max(highest, saved.level);
        EXPECT_TRUE(SetAside().empty()) << "kill " << i << ": " << SetAside().front();
        if (::testing::Test::HasFailure()) break;
    }
    // Most kills caught the game playing, and the hub made real progress over them.
    EXPECT_GE(checked, kills / 2);
    EXPECT_GE(highest, kSanitized ? 8 : 10);
}

// SIGTERM, SIGINT and SIGHUP end the game as closing the window does: saved, reported, exit 0.
TEST_F(GameProcess, StopSignalsSaveAndReport) {
    for (int s : {SIGTERM, SIGINT, SIGHUP}) {
        const fs::path report = dir_ / ("report-" + std::to_string(s) + ".json");
        Game game(Args({"--frames", "100000000", "--autoplay", "hub", "--progress", "--report", report.string()}),
                  Errors());
        ASSERT_TRUE(game.started());
        const auto deadline = Clock::now() + std::chrono::seconds(30);
        while (ParseProgress(game.text()).size() < 3 && Clock::now() < deadline)
            game.ReadUntil(Clock::now() + std::chrono::milliseconds(20));
        game.Signal(s);
        game.ReadToEnd();
        ASSERT_EQ(game.Wait(), 0) << "signal " << s << "\n" << ErrorText();
        std::ifstream in(report);
        ASSERT_TRUE(in.good()) << "no report after signal " << s;
        const auto json = nlohmann::json::parse(in);
        const GameDataModel saved = Saved();
        // Everything up to the very end is in the file.
        EXPECT_EQ(saved.mergedCountAcc, json["save"]["mergedCountAcc"].get<int>()) << "signal " << s;
        EXPECT_EQ(saved.gold, json["save"]["gold"].get<double>()) << "signal " << s;
        EXPECT_GE(saved.mergedCountAcc, ParseProgress(game.text()).back().merges);
    }
}

// Gems picked up in the run are diamonds in the saved record after the game ends, also for a
// folder that never saw the hub.
TEST_F(GameProcess, GemsOfARunSurviveTheEndOfTheGame) {
    const fs::path report = dir_ / "report.json";
    Game game(Args({"--scene", "Application", "--autoplay", "run", "--seed", "1", "--frames", "3000", "--report",
                    report.string()}),
              Errors());
    ASSERT_TRUE(game.started());
    game.ReadToEnd();
    ASSERT_EQ(game.Wait(), 0) << ErrorText();
    std::ifstream in(report);
    const auto json = nlohmann::json::parse(in);
    const int diamonds = json["save"]["diamond"].get<int>();
    ASSERT_GT(diamonds, 0) << "the bot picked up no gem in 3000 frames";
    ASSERT_TRUE(HasSave());
    EXPECT_EQ(Saved().diamond, diamonds);
}

// A second copy of the game on a folder in use is refused (exit 2, saying why), or plays
// read-only when asked to, leaving the first copy's file alone.
TEST_F(GameProcess, SecondCopyOnTheSameFolderIsRefusedOrReadOnly) {
    Game first(Args({"--frames", "100000000", "--autoplay", "hub", "--progress"}), dir_ / "first.txt");
    ASSERT_TRUE(first.started());
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (ParseProgress(first.text()).size() < 2 && Clock::now() < deadline)
        first.ReadUntil(Clock::now() + std::chrono::milliseconds(20));

    Game second(Args({"--frames", "10"}), Errors());
    second.ReadToEnd();
    EXPECT_EQ(second.Wait(), 2);
    EXPECT_NE(ErrorText().find("in use by another copy of the game"), std::string::npos) << ErrorText();

    Game viewer(Args({"--frames", "120", "--read-only", "--autoplay", "hub"}), Errors());
    viewer.ReadToEnd();
    EXPECT_EQ(viewer.Wait(), 0) << ErrorText();
    EXPECT_EQ(ErrorText().find("[error]"), std::string::npos) << ErrorText();

    first.Signal(SIGTERM);
    first.ReadToEnd();
    EXPECT_EQ(first.Wait(), 0);
    EXPECT_TRUE(SetAside().empty());
    // The first copy's last words are the file's.
    EXPECT_GE(Saved().mergedCountAcc, ParseProgress(first.text()).back().merges);

    // A read-only session plays on the folder and leaves every file of it as it was.
    auto snapshot = [&] {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::recursive_directory_iterator(dir_ / "data")) {
            if (!e.is_regular_file()) continue;
            std::ifstream in(e.path(), std::ios::binary);
            files[e.path().string()] = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        }
        return files;
    };
    const auto before = snapshot();
    Game reader(Args({"--frames", "600", "--read-only", "--autoplay", "hub"}), Errors());
    reader.ReadToEnd();
    EXPECT_EQ(reader.Wait(), 0) << ErrorText();
    EXPECT_TRUE(snapshot() == before);
}
