/*
 * Tests the ads manager and its adapter against a scripted network that raises its events on a
 * thread of its own. The fixture builds a small engine with a controller, points the global
 * services at local preferences and a fixed clock, and loads a first video. Tests then alternate
 * between a request and pump, which waits for the network and runs one frame, because the adapter
 * hands network events to the main thread during a frame. Checks made before a frame therefore
 * show what happens at once, and checks after it what was queued.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>
#include <vector>

#include "ads/AdsAdapter.h"
#include "ads/AdsManager.h"
#include "ads/UMConstants.h"
#include "application/Controller.h"
#include "framework/Storage.h"
#include "framework/audio/Music.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Preferences.h"
#include "platform/Services.h"
#include "platform/ads/ScriptedAdNetwork.h"

using Kestrow::Application::AdsAdapter;
using Kestrow::Application::AdsManager;
using Kestrow::Application::Controller;
using Kestrow::Application::UMConstants;
using Behaviour = platform::ScriptedAdNetwork::Behaviour;

namespace {

class AdsFacade : public ::testing::Test {
protected:
    void SetUp() override {
        // The services are global, so they are copied here and put back in TearDown to keep one
        // test's clock and preferences out of the next.
        saved = platform::services();
        platform::services().preferences = &prefs;
        platform::services().clock = &clock;
        clock.setLocalNow(1560124800 + 3723);  // 2019-06-10 01:02:03
        platform::Object* root = engine.createObject("MainController");
        controller = &root->addComponent<Controller>();
        Controller::instance = controller;
        manager = &root->addComponent<AdsManager>();
        adapter = &root->addComponent<AdsAdapter>();
        adapter->network = &network;
        // The adapter needs its network and the manager its adapter before Init, which sets off
        // the first load.
        manager->ads = adapter;
        controller->Create(true);  // as the root does at start-up: the object is shown
        manager->Init();
        pump();  // the first video loads
    }
    void TearDown() override {
        Controller::instance = nullptr;
        platform::services() = saved;
    }
    // Lets the network's thread deliver what it has, then runs one frame.
    void pump() {
        network.waitIdle();
        engine.frame(1.0f / 60.0f);
    }
    // Asks for a video and records each answer with the thread it came on.
    void request() {
        manager->ShowRewardedVideo([this](bool ok) {
            answers.push_back(ok);
            threads.push_back(std::this_thread::get_id());
        });
    }

    // Members are destroyed in reverse order, so the engine and its components go before the
    // network, clock and preferences they point to.
    platform::Services saved;
    platform::Preferences prefs;
    platform::Clock clock;
    platform::ScriptedAdNetwork network;
    platform::Engine engine;
    Controller* controller = nullptr;
    AdsManager* manager = nullptr;
    AdsAdapter* adapter = nullptr;
    std::vector<bool> answers;
    std::vector<std::thread::id> threads;
};

}  // namespace

TEST_F(AdsFacade, VideoWatchedToTheEndRewardsOnTheMainThreadNextFrame) {
    ASSERT_TRUE(adapter->videoAd->isPlayable());
    request();
    network.waitIdle();            // start, complete and close were raised on the network's thread ...
    EXPECT_TRUE(answers.empty());  // ... but nothing runs until the main thread drains them
    engine.frame(1.0f / 60.0f);
    ASSERT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(threads[0], std::this_thread::get_id());
    // The end of the video must also leave the music enabled and no pause in force.
    EXPECT_EQ(Kestrow::Audio::Music::state(), Kestrow::Audio::Music::State::ENABLE);
    EXPECT_EQ(adapter->pauseType, 0);
    // The next video is loaded a frame later.
    int loads = network.videoLoads();
    pump();
    EXPECT_EQ(network.videoLoads(), loads + 1);
    // The first pump starts the load and this one delivers its result, so the second request finds
    // a video ready.
    pump();
    request();
    pump();
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
}

TEST_F(AdsFacade, VideoClosedEarlyGrantsNothing) {
    network.setBehaviour(Behaviour::CloseEarly);
    request();
    pump();
    EXPECT_EQ(answers, std::vector<bool>{false});
    // The video did play; only the reward is withheld.
    EXPECT_EQ(network.videoPlays(), 1);
}

TEST_F(AdsFacade, NoVideoLoadedAnswersFalseAtOnceAndStartsALoad) {
    network.setBehaviour(Behaviour::NotLoaded);
    request();
    pump();  // the close event empties the loaded video; the reload finds nothing
    pump();
    // Drops the answer to the first request, which was only there to use up the loaded video.
    answers.clear();
    ASSERT_FALSE(adapter->videoAd->isPlayable());
    int loads = network.videoLoads();
    request();
    EXPECT_EQ(answers, std::vector<bool>{false});  // before any frame
    EXPECT_EQ(network.videoLoads(), loads + 1);
    // Still the one play from the first request: the second was refused without playing, though it
    // did start a load.
    EXPECT_EQ(network.videoPlays(), 1);
    // Once the network has videos again the next request plays.
    network.setBehaviour(Behaviour::WatchToEnd);
    adapter->videoAd->load();
    pump();
    request();
    pump();
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
}

// The 2000 numbered actions show that none is lost, repeated or reordered while frames drain the
// queue during posting. The list needs no lock because the actions run inside engine.frame on this
// thread.
TEST_F(AdsFacade, ActionsPostedFromAnotherThreadRunOnTheMainThreadInOrder) {
    constexpr int kCount = 2000;
    std::vector<int> seen;
    std::atomic<bool> done{false};
    std::thread sdk([&] {
        for (int i = 0; i < kCount; ++i) adapter->Post([&seen, i] { seen.push_back(i); });
        done = true;
    });
    while (!done) engine.frame(1.0f / 60.0f);
    sdk.join();
    // Actions posted after the loop's last frame began may still be waiting, so one more frame
    // runs them.
    engine.frame(1.0f / 60.0f);
    ASSERT_EQ(seen.size(), static_cast<size_t>(kCount));
    for (int i = 0; i < kCount; ++i) ASSERT_EQ(seen[i], i);
}

TEST_F(AdsFacade, PromoViewShowsOnlyOnTheRunMenuAndFinishScreens) {
    controller->state = Controller::State::MENU;
    manager->ShowDLVideo(0, 860);
    pump();
    ASSERT_TRUE(adapter->dlVideoAd);
    EXPECT_TRUE(adapter->hasDlShow);
    EXPECT_TRUE(adapter->dlVideoAd->isShown());
    manager->HideDLVideo();
    EXPECT_FALSE(adapter->dlVideoAd->isShown());
    // Loading again while the hub is up: the view stays hidden.
    manager->ShowDLVideo(0, 430);
    // The state changes between the request and the end of the load, so the view has to check the
    // screen when the load arrives: it is marked as loaded but not shown.
    controller->state = Controller::State::MERGED;
    pump();
    EXPECT_TRUE(adapter->hasLoadDLVideo);
    EXPECT_FALSE(adapter->hasDlShow);
    EXPECT_FALSE(adapter->dlVideoAd->isShown());
    EXPECT_EQ(network.promoLoads(), 2);
}

TEST_F(AdsFacade, InterstitialsShowNothingAndAnswerAtOnce) {
    // A null callback must be accepted by both calls.
    manager->ShowInterstitial(nullptr);
    manager->ShowFailInterstitial(nullptr);
    std::optional<bool> answer;
    manager->ShowInterstitial([&](bool ok) { answer = ok; });
    // No frame has run since the call, so the answer came from inside it.
    EXPECT_EQ(answer, true);
    EXPECT_TRUE(manager->IsReadyRewardedVideo());
    EXPECT_EQ(manager->GetRank(), 100);
}

TEST_F(AdsFacade, UserNameIsMadeOnceAndKept) {
    // The name is built from the year, the day of the year and the time: 10 June 2019 is day 31 +
    // 28 + 31 + 30 + 31 + 10 = 161, and 01:02:03 gives 1, 2 and 3.
    EXPECT_EQ(manager->userName, "roller2019161123");
    EXPECT_EQ(Kestrow::Storage::GetString("ks.userName"), "roller2019161123");
    // Moves the time on so that a newly made name would differ from the stored one.
    clock.advance(5000);
    manager->Init();  // never done by the game, but must not rename the player
    EXPECT_EQ(manager->userName, "roller2019161123");
    // Leading zeros are dropped: 2024-12-31 23:59:59 is day 366.
    EXPECT_EQ(AdsManager::MakeUserName(1735689599), "roller2024366235959");
}

TEST_F(AdsFacade, SocialPageAndRatingGoThroughTheNetwork) {
    manager->OpenFacebook();
    Kestrow::Storage::SetString("ks.socialPageUrl", "https://example.org/rollmerge");
    manager->OpenFacebook();
    Kestrow::Storage::SetString("ks.socialPageUrl", "file:///etc/passwd");
    manager->OpenFacebook();
    // Three calls open two pages: the default while nothing is stored, then the stored https
    // address. The file address never reaches the network.
    EXPECT_EQ(network.openedUrls(),
              (std::vector<std::string>{AdsManager::kDefaultSocialPageUrl, "https://example.org/rollmerge"}));
    manager->Rate();
    manager->ShowAppRate();
    EXPECT_EQ(network.ratingShows(), 2);
    EXPECT_EQ(network.ratingDelayHours(), 0);
}

TEST(UMConstants_Names, VideoTypesKeepTheirValuesAndNames) {
    EXPECT_EQ(UMConstants::count, 22);
    EXPECT_STREQ(UMConstants::VideoTypeName(UMConstants::promotion), "promotion");
    EXPECT_STREQ(UMConstants::VideoTypeName(UMConstants::revive), "revive");
    EXPECT_STREQ(UMConstants::VideoTypeName(UMConstants::gacha), "gacha");
    EXPECT_EQ(static_cast<int>(UMConstants::gacha), 21);
    // 22 equals count, the first value past the last type, and gives an empty name, not null.
    EXPECT_STREQ(UMConstants::VideoTypeName(22), "");
    // The text is not spelled like the constant's name; the test holds it to exactly this value.
    EXPECT_STREQ(UMConstants::screenOffline, "screeOffline");
}
