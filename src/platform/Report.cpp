/*
 * Collects values into a JSON tree addressed by dotted paths and writes it out as indented text.
 * The setters go through Impl::at(), which finds or creates the node that they assign to. Nothing
 * reaches the disk until write() dumps the whole tree.
 */
#include "platform/Report.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/Log.h"

namespace platform {

struct Report::Impl {
    nlohmann::json root = nlohmann::json::object();

    // Takes one key per turn, creating missing ones. A plain value in the way is replaced by an
    // object: after "run" was set to 1, setting "run.levelsWon" drops the 1.
    nlohmann::json& at(std::string_view path) {
        nlohmann::json* node = &root;
        while (true) {
            size_t dot = path.find('.');
            std::string key(path.substr(0, dot));
            if (!node->is_object()) *node = nlohmann::json::object();
            node = &(*node)[key];
            if (dot == std::string_view::npos) return *node;
            path = path.substr(dot + 1);
        }
    }
};

Report::Report() : impl_(std::make_unique<Impl>()) {}
Report::~Report() = default;

void Report::set(std::string_view path, int64_t value) {
    impl_->at(path) = value;
}
void Report::set(std::string_view path, double value) {
    impl_->at(path) = value;
}
void Report::set(std::string_view path, bool value) {
    impl_->at(path) = value;
}
void Report::set(std::string_view path, std::string_view value) {
    impl_->at(path) = std::string(value);
}
void Report::set(std::string_view path, const std::vector<int>& values) {
    impl_->at(path) = values;
}

std::string Report::dump() const {
    // A text with broken UTF-8 (a damaged save) must not abort the report.
    return impl_->root.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool Report::write(const std::string& file) const {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        LOG_ERROR("cannot write the report to %s", file.c_str());
        return false;
    }
    out << dump() << '\n';
    // Flushed before the test, so that an error in writing buffered text still shows in the
    // stream's state.
    out.flush();
    if (!out) {
        LOG_ERROR("writing the report to %s failed", file.c_str());
        return false;
    }
    return true;
}

}  // namespace platform
