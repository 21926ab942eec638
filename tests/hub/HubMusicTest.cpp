#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/audio/Music.h"
#include "hub/HubMusic.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SilentAudio.h"
#include "support/TestGame.h"

using Kestrow::Application::HubMusic;
using testing_support::TestGame;

// Headless, a section whose sound is not made lasts one second; the sections follow each other in
// order, come round again, and wait while the music is switched off.
TEST(HubMusic, PlaysTheSectionsInTurnAndWaitsWhileMusicIsOff) {
    TestGame game{false};
    game.engine().setAudio(std::make_unique<platform::SilentAudio>());
    platform::Object* o = game.engine().createObject("Music");
    auto& source = o->addComponent<platform::AudioSource>();
    source.music = true;
    auto& music = o->addComponent<HubMusic>();
    music.source = &source;
    music.playlist = {"bgm/a", "bgm/b", "bgm/c"};

    std::vector<std::string> heard;
    for (int frame = 0; frame < 60 * 4 + 30; ++frame) {
        game.frames(1);
        if (heard.empty() || heard.back() != source.clip) heard.push_back(source.clip);
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"bgm/a", "bgm/b", "bgm/c", "bgm/a", "bgm/b"}));
    EXPECT_FALSE(source.loop);

    Kestrow::Audio::Music::SwitchOff();
    game.frames(60 * 3);
    EXPECT_EQ(music.current(), 1) << "no section starts while the music is off";
    Kestrow::Audio::Music::SwitchOn();
    game.frames(60 * 2);
    EXPECT_NE(music.current(), 1);
}
