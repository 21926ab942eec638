/*
 * Plays a rewarded video on the desktop ad network through a real Engine and checks which listener
 * events arrive, in what order and on which thread. The video tests share a fixture that loads one
 * video first, so each recorded list starts with "playable". Frames move the video along, while
 * events arrive on the network's own thread, so waitIdle comes before the events are read. The
 * remaining tests cover the web address check, the choice of network from the options, and the
 * analytics log written one JSON object per line.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Services.h"
#include "platform/ads/AdServices.h"
#include "platform/ads/AdUi.h"
#include "platform/ads/DesktopAdNetwork.h"
#include "platform/ads/JsonLinesAnalytics.h"
#include "platform/ads/ScriptedAdNetwork.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "support/TempFolder.h"

using namespace platform;

namespace {

// Records the events with the thread they arrived on.
struct Recorder : RewardedVideoListener {
    // Held only while an event is added. The tests read both vectors without it, so they must call
    // waitIdle first.
    std::mutex mutex;
    std::vector<std::string> events;
    std::vector<std::thread::id> threads;
    void put(std::string e) {
        // One lock covers both pushes, so entry i of threads belongs to entry i of events.
        std::lock_guard<std::mutex> lock(mutex);
        events.push_back(std::move(e));
        threads.push_back(std::this_thread::get_id());
    }
    void onVideoPlayable() override { put("playable"); }
    void onVideoStart() override { put("start"); }
    void onVideoComplete() override { put("complete"); }
    void onVideoClose() override { put("close"); }
    void onVideoShowFail(int) override { put("showFail"); }
    void onVideoError(int) override { put("error"); }
};

struct DesktopVideo : ::testing::Test {
    // Members are destroyed from the bottom up: the video goes first, and the engine, which the
    // network was built on, goes last.
    Engine engine;
    DesktopAdNetwork network{engine};
    Recorder recorder;
    std::unique_ptr<RewardedVideoAd> video = network.createRewardedVideo(1);

    void SetUp() override {
        video->setListener(&recorder);
        video->load();
        // Loading answers from another thread, so isPlayable is checked only once the network is
        // idle.
        network.waitIdle();
        ASSERT_TRUE(video->isPlayable());
    }
    void TearDown() override { video->setListener(nullptr); }
    void seconds(float s) {
        // The added half rounds to the nearest frame: 2.1 s gives 126 frames even if the float
        // product falls just under 126.
        for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i) engine.frame(1.0f / 60.0f);
    }
    void tapClose() {
        // A failed ASSERT here leaves only tapClose, not the calling test, which would go on with
        // the overlay still open.
        Object* x = engine.find("AdVideoOverlay/Close");
        ASSERT_NE(x, nullptr);
        Rect r = x->getComponent<RectTransform>()->screenRect();
        // Press and release both hit the middle of the button, given in screen coordinates, so the
        // tap goes through the event system as a player's would.
        Vec2 c{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        engine.events().pointerDown(0, c);
        engine.events().pointerUp(0, c);
        engine.frame(1.0f / 60.0f);
    }
};

}  // namespace

TEST_F(DesktopVideo, WatchedToTheEndCompletesThenClosesFromTheNetworksThread) {
    video->play();
    ASSERT_NE(network.overlay(), nullptr);
    seconds(2.1f);
    Object* countdown = engine.find("AdVideoOverlay/Countdown");
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->getComponent<Label>()->text, "Reward in 3");
    // Counted on top of the 2.1 s already played, so the whole video and the automatic close fit
    // in with time to spare.
    seconds(DesktopAdNetwork::kVideoSeconds + DesktopAdNetwork::kAutoCloseSeconds);
    network.waitIdle();
    EXPECT_EQ(network.overlay(), nullptr);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"playable", "start", "complete", "close"}));
    // No event came on the test's thread, so a listener must not assume it runs on the one that
    // calls engine.frame.
    for (auto id : recorder.threads) EXPECT_NE(id, std::this_thread::get_id());
    EXPECT_FALSE(video->isPlayable());
}

TEST_F(DesktopVideo, ClosingEarlyGrantsNothing) {
    video->play();
    seconds(1.0f);
    // Closed after one second, the video reports "close" without "complete"; that missing event is
    // what tells an unearned reward from an earned one.
    tapClose();
    network.waitIdle();
    EXPECT_EQ(network.overlay(), nullptr);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"playable", "start", "close"}));
    video->play();  // nothing loaded any more
    network.waitIdle();
    EXPECT_EQ(recorder.events.back(), "showFail");
}

TEST(AdNetwork_Urls, OnlyWebAddressesAreOpened) {
    struct Case {
        const char* url;
        bool ok;
    };
    for (Case c : {Case{"https://www.facebook.com/x", true}, Case{"HTTP://example.org", true},
                   Case{"http://", false}, Case{"https:///path", false}, Case{"file:///etc/passwd", false},
                   Case{"javascript:alert(1)", false}, Case{"https://a.org/ b", false}, Case{"", false}}) {
        EXPECT_EQ(isWebUrl(c.url), c.ok) << c.url;
    }
}

TEST(AdNetwork_Options, AdsWordsChooseTheScriptedBehaviour) {
    using B = ScriptedAdNetwork::Behaviour;
    EXPECT_EQ(parseAdsBehaviour("always"), B::WatchToEnd);
    EXPECT_EQ(parseAdsBehaviour("never"), B::NotLoaded);
    EXPECT_EQ(parseAdsBehaviour("close-early"), B::CloseEarly);
    // An unknown word gives no value instead of falling back to one of the behaviours.
    EXPECT_EQ(parseAdsBehaviour("sometimes"), std::nullopt);
    Engine engine;
    // Headless gives the scripted network even with no behaviour chosen, and a chosen behaviour
    // wins over a window. Only a window without one gives the desktop network.
    EXPECT_STREQ(makeAdNetwork({.headless = true, .scripted = {}}, engine)->name(), "scripted");
    EXPECT_STREQ(makeAdNetwork({.headless = false, .scripted = B::NotLoaded}, engine)->name(), "scripted");
    EXPECT_STREQ(makeAdNetwork({.headless = false, .scripted = {}}, engine)->name(), "desktop");
}

TEST(Analytics_JsonLines, EachEventIsOneJsonObjectPerLine) {
    testing_support::TempFolder dir("rollmerge-analytics");
    std::string path = (dir.path() / JsonLinesAnalytics::kFileName).string();
    // The services are global and will point at the local clock, so the copy is put back before
    // any ASSERT below can leave the test.
    Services saved = services();
    Clock clock;
    clock.setLocalNow(1560124800);
    services().clock = &clock;
    {
        // The inner scope destroys this sink before a second one opens the same path.
        JsonLinesAnalytics sink(path);
        sink.init();
        sink.levelComplete(3, 100);
        sink.highestScore(4567);
    }
    {
        JsonLinesAnalytics again(path);  // appends
        again.levelFail(4, 100);
    }
    services() = saved;

    std::ifstream in(path);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) {
        ASSERT_TRUE(nlohmann::json::accept(line)) << line;
        lines.push_back(nlohmann::json::parse(line));
    }
    // Three events from the first sink and one from the second; a file emptied on reopening would
    // hold just one line.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["event"], "init");
    EXPECT_EQ(lines[1]["event"], "levelComplete");
    EXPECT_EQ(lines[1]["params"]["level"], 3);
    EXPECT_EQ(lines[1]["params"]["score"], 100);
    EXPECT_EQ(lines[1]["time"], 1560124800);
    EXPECT_EQ(lines[2]["params"]["score"], 4567);
    EXPECT_EQ(lines[3]["event"], "levelFail");
}
