#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>

std::optional<int> parseOptions(int argc, char** argv, Options& o) {
    CLI::App app{"Rollmerge: a merge hub and a rolling run"};
    app.add_flag("--headless", o.headless, "Run without a window at a fixed 1/60 s per frame");
    app.add_option("--frames", o.frames, "Number of frames to run, then exit")->check(CLI::NonNegativeNumber);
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
               const size_t x = v.find('x');
               o.width = std::stoi(v.substr(0, x));
               o.height = std::stoi(v.substr(x + 1));
           },
           "Window size (or the headless screenshot's), e.g. 1920x1080")
        ->check(CLI::Validator(
            [](std::string& v) -> std::string {
                int w = 0, h = 0;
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
    app.add_option("--autoplay", o.autoplay, "Let a bot play a mode (run, run-endless, hub)");
    app.add_flag("-v,--verbose", o.verbose, "Log debug lines");
    app.add_flag("--read-only", o.readOnly,
                 "Never write the data folder (to look at a folder another copy of the game is using)");
    app.add_flag("--progress", o.progress, "Print the hub's progress once a second of play (for tests)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << "rollmerge: " << e.what() << "\n\n" << app.help();
        return 2;
    }
    return std::nullopt;
}
