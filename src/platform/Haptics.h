#pragma once

#include <functional>

namespace platform {

// The device's haptic feedback. The window backend installs a player where the device has one;
// otherwise requests are counted and dropped.
class Haptics {
public:
    enum class Style { None = 0, Light = 1, Medium = 2, Heavy = 3 };

    static void play(Style style);
    // Plain vibration without a style.
    static void vibrate();
    static void setPlayer(std::function<void(Style)> player);
    static int requestCount();

private:
    static std::function<void(Style)>& player();
    static int& count();
};

}  // namespace platform
