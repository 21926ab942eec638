/*
 * Keeps the vibration setting in memory, read from storage on first use, and passes pulses to the
 * haptics. Vibration::Vibrate checks the setting and then goes through the throttle in
 * Platform::Vibration. VibrationUtils skips the setting and has its own timestamp, so the two
 * throttles do not hold each other back.
 */
#include "framework/audio/Vibration.h"

#include "framework/Storage.h"
#include "platform/Engine.h"
#include "platform/Haptics.h"

namespace Kestrow {

namespace {
constexpr const char* kKey = "states.vibration";
bool loaded = false;

float unscaledNow() {
    platform::Engine* e = platform::Engine::current();
    return e ? static_cast<float>(e->time().unscaledTime) : 0.0f;
}
}  // namespace

Vibration::State& Vibration::current() {
    static State s = State::DISABLE;
    if (!loaded) {
        loaded = true;
        s = Storage::GetInt(kKey, 0) == 1 ? State::ENABLE : State::DISABLE;
    }
    return s;
}

void Vibration::Load() {
    loaded = false;
    current();
}

Vibration::State Vibration::state() { return current(); }

void Vibration::Vibrate(Style style) {
    if (current() == State::ENABLE) Platform::Vibration::Vibrate(style);
}

Vibration::State Vibration::ChangeState() {
    State& s = current();
    s = s == State::ENABLE ? State::DISABLE : State::ENABLE;
    Storage::SetInt(kKey, static_cast<int>(s));
    Storage::Save();
    return s;
}

// Changes the value in memory; ChangeState is what also writes it to storage.
void Vibration::SwitchOn() { current() = State::ENABLE; }

void Vibration::SwitchOff() { current() = State::DISABLE; }

void Platform::Vibration::Vibrate(Kestrow::Vibration::Style style) {
    float now = unscaledNow();
    // After a pulse at 10.0 a call at 11.0 is still dropped and one at 11.5 passes. The start
    // value of -1000 lets a first call at time 0 through.
    if (now - lastVibration <= timeBetweenVibrations) return;
    lastVibration = now;
    platform::Haptics::play(static_cast<platform::Haptics::Style>(static_cast<int>(style)));
}

void VibrationUtils::Vibrate() {
    float now = unscaledNow();
    if (now - lastVibration <= Platform::Vibration::timeBetweenVibrations) return;
    lastVibration = now;
    platform::Haptics::vibrate();
}

}  // namespace Kestrow
