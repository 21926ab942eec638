#pragma once

#include <fstream>
#include <mutex>
#include <string>

#include "platform/ads/Analytics.h"

namespace platform {

// Appends each event to a file as one JSON object per line:
// {"time":<local seconds>,"event":"levelComplete","params":{"level":3,"score":100}}
class JsonLinesAnalytics : public Analytics {
public:
    // The usual file name inside the data folder.
    static constexpr const char* kFileName = "analytics.jsonl";

    // Opens `path` for appending; a file that cannot be opened is logged and events are dropped.
    explicit JsonLinesAnalytics(std::string path);

    void record(std::string_view event, std::initializer_list<AnalyticsParam> params) override;

    const std::string& path() const { return path_; }
    bool isOpen() const { return out_.is_open(); }

private:
    std::string path_;
    std::mutex mutex_;
    std::ofstream out_;
    bool failed_ = false;
};

}  // namespace platform
