/*
 * Gates sound effects behind their own stored switch, separate from the music one. The switch is
 * loaded on first use through current(), and only ChangeState writes it back. Play and Fade check
 * it at the moment of the call.
 */
#include "framework/audio/Sound.h"

#include "framework/Node.h"
#include "framework/Storage.h"
#include "framework/audio/VolumeFade.h"
#include "platform/Object.h"
#include "platform/audio/AudioSource.h"

namespace Kestrow::Audio {

namespace {
constexpr const char* kKey = "states.sound";
bool loaded = false;
}  // namespace

Sound::State& Sound::current() {
    static State s = State::ENABLE;
    if (!loaded) {
        loaded = true;
        s = Storage::GetInt(kKey, 0) == 1 ? State::DISABLE : State::ENABLE;
    }
    return s;
}

void Sound::Load() {
    // Clearing the flag makes current() read storage again, dropping a state set by SwitchOn or
    // SwitchOff.
    loaded = false;
    current();
}

Sound::State Sound::state() { return current(); }

void Sound::Play(platform::AudioSource* source, double volume, double pitch) {
    if (current() != State::ENABLE || !source) return;
    if (volume > -1) source->volume = static_cast<float>(volume);
    if (pitch > -1) source->pitch = static_cast<float>(pitch);
    source->play();
}

void Sound::Play(Kestrow::Node* parent, platform::AudioSource* source) {
    if (current() != State::ENABLE || !source) return;
    // The position is copied once, so the source does not follow a parent that moves later.
    if (parent) source->transform().setPosition(parent->transform().position());
    source->play();
}

void Sound::Stop(platform::AudioSource* source) {
    if (source) source->stop();
}

void Sound::Fade(platform::AudioSource* source, double time, double start, double finish,
                 std::function<void(platform::AudioSource*)> action, bool play) {
    // Returning here drops `action` without calling it, so callers must not rely on it while
    // sounds are off.
    if (current() != State::ENABLE || !source) return;
    VolumeFade::Start(source, time, start, finish, std::move(action), play);
}

Sound::State Sound::ChangeState() {
    State& s = current();
    s = s == State::ENABLE ? State::DISABLE : State::ENABLE;
    Storage::SetInt(kKey, static_cast<int>(s));
    Storage::Save();
    return s;
}

void Sound::SwitchOn() { current() = State::ENABLE; }

// Blocks later plays only; sources already playing are left running.
void Sound::SwitchOff() { current() = State::DISABLE; }

}  // namespace Kestrow::Audio
