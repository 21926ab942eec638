/*
 * Checks that haptic requests are counted whether or not a device is present, and also after
 * shutdown.
 */
#include <gtest/gtest.h>

#include "platform/Haptics.h"
#include "platform/audio/SdlHaptics.h"

using namespace platform;

TEST(Audio_SdlHaptics, HarmlessWithOrWithoutADevice) {
    installSdlHaptics();  // false on machines without one, as on CI
    const int before = Haptics::requestCount();
    for (auto style :
         {Haptics::Style::None, Haptics::Style::Light, Haptics::Style::Medium, Haptics::Style::Heavy})
        Haptics::play(style);
    Haptics::vibrate();
    // Four styles and one vibrate make five, so Style::None counts as a request too.
    EXPECT_EQ(Haptics::requestCount(), before + 5);
    shutdownSdlHaptics();
    shutdownSdlHaptics();  // twice is fine
    Haptics::play(Haptics::Style::Light);
    EXPECT_EQ(Haptics::requestCount(), before + 6);
}
