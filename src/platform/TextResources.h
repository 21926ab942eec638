#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Text resources shipped under data/: "Config/Balls" reads data/Config/Balls.tsv (or .txt, or the
// path as given when it has an extension). The root is set by the program; see the README.
class TextResources {
public:
    explicit TextResources(std::string root);

    // The whole file, or nothing when it is missing or unreadable (logged).
    std::optional<std::string> read(std::string_view path) const;
    // Resolved file name of a resource path (the first candidate that exists), empty when none does.
    std::string resolve(std::string_view path) const;
    const std::string& root() const { return root_; }

    // data/ next to the executable, else the source tree's data/ known at build time.
    static std::string defaultRoot();

private:
    std::string root_;
};

}  // namespace platform
