#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The program's command line.
struct Options {
    bool headless = false;
    int frames = -1;  // -1: until the window closes (headless: 600)
    std::optional<uint32_t> seed;
    std::optional<std::string> dataDir;
    std::string lang;
    std::string report;
    std::string scene;
    std::string screenshot;
    bool fullscreen = false;
    // --size WxH: the window's size, or the headless screenshot's (0: the defaults).
    int width = 0;
    int height = 0;
    std::string ads;  // empty: the desktop network in a window, videos watched to the end headless
    std::string autoplay;
    bool verbose = false;
    bool readOnly = false;  // play without writing the data folder (another copy may hold it)
    bool progress = false;  // print a progress line each second of play
    int timeScale = 1;      // headless: game seconds per frame x 60 (long bot runs)
    // --clock-start: the local clock's first reading in seconds since 1970 (-1: the real time), so
    // that a hub bot run repeats: the hub's day and wheel timers read that clock.
    int64_t clockStart = -1;
};

// Parses argv. Returns the exit code to stop with (0 after --help, 2 for bad usage), or nothing
// to go on.
std::optional<int> parseOptions(int argc, char** argv, Options& options);
