#pragma once

namespace Kestrow {

// The player's vibration switch ("states.vibration", 1 = on; off by default).
class Vibration {
public:
    enum class State { DISABLE = 0, ENABLE = 1 };
    enum class Style { NONE = 0, LIGHT = 1, MEDIUM = 2, HEAVY = 3 };

    static State state();
    static void Vibrate(Style style);
    static State ChangeState();
    static void SwitchOn();
    static void SwitchOff();
    static bool Support() { return true; }
    static void Load();

private:
    static State& current();
};

namespace Platform {

// At most one haptic pulse per second of unscaled time.
class Vibration {
public:
    static inline float lastVibration = -1000.0f;
    static inline float timeBetweenVibrations = 1.0f;
    static void Vibrate(Kestrow::Vibration::Style style);
};

}  // namespace Platform

// The plain vibration, whatever the setting, at most once a second.
class VibrationUtils {
public:
    static inline float lastVibration = -1000.0f;
    static void Vibrate();
};

}  // namespace Kestrow
