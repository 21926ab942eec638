#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A JSON summary written at exit (`--report FILE`). Keys are paths separated by '.', so
// set("run.levelsWon", 2) makes {"run": {"levelsWon": 2}}.
class Report {
public:
    Report();
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    void set(std::string_view path, int64_t value);
    void set(std::string_view path, double value);
    void set(std::string_view path, bool value);
    void set(std::string_view path, std::string_view value);
    void set(std::string_view path, const char* value) { set(path, std::string_view(value)); }
    void set(std::string_view path, const std::vector<int>& values);
    // Writes the file; false (logged) when it cannot.
    bool write(const std::string& file) const;
    std::string dump() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
