#pragma once

#include <initializer_list>
#include <string_view>

namespace platform {

// One named integer parameter of an analytics event.
struct AnalyticsParam {
    std::string_view name;
    long long value;
};

// The analytics service: level start, fail and complete, highest level and score. Main thread.
class Analytics {
public:
    virtual ~Analytics() = default;

    void init() { record("init", {}); }
    void levelStart(int level) { record("levelStart", {{"level", level}}); }
    void levelFail(int level, int score) { record("levelFail", {{"level", level}, {"score", score}}); }
    void levelComplete(int level, int score) {
        record("levelComplete", {{"level", level}, {"score", score}});
    }
    void highestLevel(int level) { record("highestLevel", {{"level", level}}); }
    void highestScore(int score) { record("highestScore", {{"score", score}}); }

    virtual void record(std::string_view event, std::initializer_list<AnalyticsParam> params) = 0;
};

// Drops every event; in use until a sink is installed.
class NullAnalytics : public Analytics {
public:
    void record(std::string_view, std::initializer_list<AnalyticsParam>) override {}
};

}  // namespace platform
