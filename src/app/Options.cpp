/*
 * Turns the command line into Options and stops a bad run before it starts. CLI11 checks the
 * single values while parsing; rules that join several options follow, and the output paths are
 * tested last. A problem is printed to stderr with exit code 2, help goes to stdout with 0, and an
 * empty result lets the program go on.
 */
#include "app/Options.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <system_error>

namespace {

// An output file is checked before the run, not found unwritable at its end, hours later.
std::string unwritableReason(const std::string& path) {
    namespace fs = std::filesystem;
    // With an error code, the filesystem queries report failure through their result instead of
    // throwing. A path that cannot be looked up counts as missing and falls through to the folder
    // test.
    std::error_code ec;
    fs::path file(path);
    // A path with a trailing slash, such as "out/", has an empty filename.
    if (file.filename().empty()) return "names a folder, not a file";
    fs::file_status status = fs::status(file, ec);
    if (fs::exists(status)) {
        if (!fs::is_regular_file(status)) return "is not a regular file";
        if (::access(file.c_str(), W_OK) != 0) return "cannot be written";
        return {};
    }
    // A bare name such as "report.json" has no parent path, so the current folder is tested.
    fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    if (!fs::is_directory(folder, ec)) return "is in a folder that does not exist";
    // Creating a file needs both write and search permission on its folder.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return "is in a folder that cannot be written";
    return {};
}

}  // namespace

std::optional<int> parseOptions(int argc, char** argv, Options& o) {
    CLI::App app{"Rollmerge: a merge hub and a rolling run"};
    app.add_flag("--headless", o.headless, "Run without a window at a fixed 1/60 s per frame");
    app.add_option("--frames", o.frames, "Number of frames to run, then exit")
        ->check(CLI::Validator(
            [](std::string& value) -> std::string {
                // stoll stops at the first character that is not a digit, so used tells how much
                // was read: "12abc" gives 2 of 5 characters and is refused. Text without a number,
                // or beyond long long, throws and leaves used at 0.
                long long n = 0;
                size_t used = 0;
                try {
                    n = std::stoll(value, &used);
                } catch (const std::exception&) {
                    used = 0;
                }
                if (used != value.size() || used == 0 || n < 0 || n > INT_MAX)
                    return "expected a whole number of frames from 0 to " + std::to_string(INT_MAX) +
                           ", got '" + value + "'";
                return {};
            },
            "FRAMES"));
    app.add_option("--seed", o.seed, "Seed of the random draws");
    app.add_option("--data-dir", o.dataDir, "Folder of the player's data (else $ROLLMERGE_DATA_DIR)");
    app.add_option("--lang", o.lang, "Language: a translation name (German) or a code (de, zh-TW)");
    app.add_option("--report", o.report, "Write a JSON summary to this file at exit");
    app.add_option("--scene", o.scene, "Start in this scene (Menu, Application, Gallery)");
    app.add_option("--screenshot", o.screenshot, "Save the last frame as PNG");
    app.add_flag("--fullscreen", o.fullscreen, "Open the window full screen");
    app.add_option_function<std::string>(
           "--size",
           [&o](const std::string& v) {
               // Relies on the check below, which runs before this function: the x is there and
               // both numbers fit. "1920x1080" splits into 1920 and 1080.
               const size_t x = v.find('x');
               o.width = std::stoi(v.substr(0, x));
               o.height = std::stoi(v.substr(x + 1));
           },
           "Window size (or the headless screenshot's), e.g. 1920x1080")
        ->check(CLI::Validator(
            [](std::string& v) -> std::string {
                int w = 0, h = 0;
                // Catches trailing text: "640x480" fills two fields, but "640x480px" fills three
                // and is refused.
                char tail = 0;
                if (std::sscanf(v.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 64 || h < 64 || w > 8192 ||
                    h > 8192)
                    return "expected WIDTHxHEIGHT, each from 64 to 8192";
                return {};
            },
            "WxH"));
    app.add_option("--ads", o.ads,
                   "Scripted ad network instead of the desktop one: always, never or close-early (headless "
                   "default: always)")
        ->check(CLI::IsMember({"always", "never", "close-early"}));
    app.add_option("--autoplay", o.autoplay,
                   "Let a bot play a mode (run, run-endless, hub), or tour the whole game (tour)");
    app.add_flag("-v,--verbose", o.verbose, "Log debug lines");
    app.add_flag("--read-only", o.readOnly,
                 "Never write the data folder (to look at a folder another copy of the game is using)");
    app.add_flag("--progress", o.progress, "Print the hub's progress once a second of play (for tests)");
    app.add_option("--time-scale", o.timeScale,
                   "Headless only: each frame plays K/60 s of game time (1 to 8), for days-long hub bot "
                   "runs; the hub bot acts about as often per game second (at most once a frame)")
        ->check(CLI::Range(1, 8));
    app.add_option("--clock-start", o.clockStart,
                   "Headless hub bot only: the game's local clock starts at this many seconds since 1970 "
                   "(local time), so that a run of the same seed repeats")
        ->check(CLI::Range(int64_t{0}, int64_t{INT32_MAX}));  // the game's times are 32-bit
    // CallForHelp derives from ParseError, so it must be caught first; otherwise --help would end
    // as bad usage with code 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << "rollmerge: " << e.what() << "\n\n" << app.help();
        return 2;
    }
    // The default of 1 passes in a window too, so only a real speed-up needs --headless.
    if (o.timeScale != 1 && !o.headless) {
        std::cerr << "rollmerge: --time-scale needs --headless\n";
        return 2;
    }
    // The default is -1 and the range check admits nothing below 0, so a value from 0 up means
    // that the option was given.
    if (o.clockStart >= 0 && (!o.headless || o.autoplay != "hub")) {
        // Only the hub bot moves a clock that no longer follows the real one.
        std::cerr << "rollmerge: --clock-start needs --headless --autoplay hub\n";
        return 2;
    }
    // An empty path means that no file was asked for. The first unusable one ends the program.
    for (auto [option, path] : {std::pair{"--report", &o.report}, std::pair{"--screenshot", &o.screenshot}}) {
        if (path->empty()) continue;
        std::string reason = unwritableReason(*path);
        if (reason.empty()) continue;
        std::cerr << "rollmerge: " << option << " " << *path << ": " << reason << "\n";
        return 2;
    }
    return std::nullopt;
}
