/*
 * Sets a source to a start volume and tweens it to the finish volume, running the action at the
 * end.
 */
#include "framework/audio/VolumeFade.h"

#include "platform/Services.h"
#include "platform/audio/AudioSource.h"
#include "platform/tween/TweenEngine.h"

namespace Kestrow::Audio {

namespace {
// Reads and writes one float through an untyped target, so the tween must be given an AudioSource.
const platform::TweenProperty kVolume{
    [](void* t, float* o) { o[0] = static_cast<platform::AudioSource*>(t)->volume; },
    [](void* t, const float* i) { static_cast<platform::AudioSource*>(t)->volume = i[0]; }, 1};
}  // namespace

void VolumeFade::Start(platform::AudioSource* source, double time, double start, double finish,
                       std::function<void(platform::AudioSource*)> action, bool play) {
    // A source that is already playing is not started again.
    if (play && !source->isPlaying()) source->play();
    source->volume = static_cast<float>(start);
    platform::TweenEngine* engine = platform::services().tweens;
    // Without a tween engine the fade collapses to its end state, and the action runs before Start
    // returns.
    if (!engine) {
        source->volume = static_cast<float>(finish);
        if (action) action(source);
        return;
    }
    const float end[1] = {static_cast<float>(finish)};
    platform::TweenRef t = engine->to(source, kVolume, end, static_cast<float>(time));
    t.setEase(platform::Ease::InOutSine);
    if (action) t.onComplete([source, action = std::move(action)] { action(source); });
}

}  // namespace Kestrow::Audio
