/*
 * Turns each event into one JSON object and appends it as a line to a file opened once, at
 * construction. record() builds the text before it takes the mutex and holds the lock only to
 * write, so events recorded from two threads cannot mix within a line. When the file did not open,
 * the text is still built and then dropped.
 */
#include "platform/ads/JsonLinesAnalytics.h"

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Services.h"

namespace platform {

JsonLinesAnalytics::JsonLinesAnalytics(std::string path) : path_(std::move(path)) {
    // Opening a FIFO for writing blocks until someone reads it: look before opening.
    struct stat st {};
    // A path that does not exist yet makes stat fail and goes on to open, which creates the file.
    if (::stat(path_.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        LOG_WARN("analytics: %s is not a regular file (%s); events are not recorded", path_.c_str(),
                 S_ISDIR(st.st_mode) ? "a directory" : S_ISFIFO(st.st_mode) ? "a FIFO" : "a special file");
        return;
    }
    out_.open(path_, std::ios::out | std::ios::app | std::ios::binary);
    if (!out_.is_open()) {
        LOG_WARN("analytics: cannot open %s for appending; events are not recorded", path_.c_str());
    }
}

void JsonLinesAnalytics::record(std::string_view event, std::initializer_list<AnalyticsParam> params) {
    nlohmann::json line;
    Clock* clock = services().clock;
    line["time"] = clock ? clock->localNow() : Clock().localNow();
    line["event"] = std::string(event);
    nlohmann::json p = nlohmann::json::object();
    for (const AnalyticsParam& param : params) p[std::string(param.name)] = param.value;
    line["params"] = std::move(p);
    // dump() with replacement keeps a line valid even if a name carried broken UTF-8.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);

    std::lock_guard<std::mutex> lock(mutex_);
    if (!out_.is_open()) return;
    out_ << text << '\n';
    out_.flush();
    // The stream's error state stays set, so failed_ keeps this warning from repeating on every
    // later event.
    if (!out_ && !failed_) {
        failed_ = true;
        LOG_WARN("analytics: writing to %s failed; later events may be lost", path_.c_str());
    }
}

}  // namespace platform
