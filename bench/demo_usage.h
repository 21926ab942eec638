// The demo and preview programs take plain arguments (an output folder first). A leading "-" is
// never a folder: --help or -h prints the usage and exits 0, any other option is refused with 2.
#pragma once

#include <cctype>
#include <cstdio>
#include <optional>
#include <string_view>

namespace demo {

inline std::optional<int> usageExit(int argc, char** argv, const char* usage) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        if (a.size() < 2 || a[0] != '-' || std::isdigit(static_cast<unsigned char>(a[1]))) continue;
        if (a == "-h" || a == "--help") {
            std::printf("usage: %s %s\n", argv[0], usage);
            return 0;
        }
        std::fprintf(stderr, "%s: unknown option %s\nusage: %s %s\n", argv[0], argv[i], argv[0], usage);
        return 2;
    }
    return std::nullopt;
}

}  // namespace demo
