/*
 * Gates music playback behind a stored on/off switch. The methods read the switch through
 * current(), which loads it from storage on first use; Play and Fade do nothing while it is off,
 * but Stop works regardless.
 */
#include "framework/audio/Music.h"

#include "framework/Storage.h"
#include "framework/audio/VolumeFade.h"
#include "platform/audio/AudioSource.h"

namespace Kestrow::Audio {

namespace {
constexpr const char* kKey = "states.music";
bool loaded = false;
}  // namespace

Music::State& Music::current() {
    static State s = State::ENABLE;
    if (!loaded) {
        loaded = true;
        // Only a stored 1 means off; a missing key or another number counts as on.
        s = Storage::GetInt(kKey, 0) == 1 ? State::DISABLE : State::ENABLE;
    }
    return s;
}

void Music::Load() {
    loaded = false;
    current();
}

Music::State Music::state() { return current(); }

void Music::Play(platform::AudioSource* source, double volume, double pitch) {
    if (current() != State::ENABLE || !source) return;
    // Passing -1 keeps the source's own value, while 0 is applied.
    if (volume > -1) source->volume = static_cast<float>(volume);
    if (pitch > -1) source->pitch = static_cast<float>(pitch);
    source->play();
}

void Music::Stop(platform::AudioSource* source) {
    if (source) source->stop();
}

void Music::Fade(platform::AudioSource* source, double time, double start, double finish,
                 std::function<void(platform::AudioSource*)> action, bool play) {
    if (current() != State::ENABLE || !source) return;
    VolumeFade::Start(source, time, start, finish, std::move(action), play);
}

Music::State Music::ChangeState() {
    State& s = current();
    s = s == State::ENABLE ? State::DISABLE : State::ENABLE;
    // Stores the enum's number, which current() reads back.
    Storage::SetInt(kKey, static_cast<int>(s));
    Storage::Save();
    return s;
}

void Music::SwitchOn() {
    // current() loads the stored value before this overwrites it, so a later first read cannot
    // undo the switch.
    current() = State::ENABLE;
    platform::AudioSource::resumeAll();
}

void Music::SwitchOff() {
    current() = State::DISABLE;
    platform::AudioSource::pauseAll();
}

}  // namespace Kestrow::Audio
