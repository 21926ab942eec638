#include "content/audio/AudioLibrary.h"

#include "content/audio/MusicLoops.h"
#include "content/audio/SoundEffects.h"
#include "platform/assets/Resources.h"

namespace content {

void registerAudio(platform::Resources& resources) {
    // The renderers are plain functions of nothing: no shared state, so they may run on any thread.
    for (const audio::SoundEffect& effect : audio::soundEffects())
        resources.addSound(effect.path, effect.render);
    // Music both ways: whole for a caller that wants the samples, streamed for the mixer.
    for (const audio::MusicLoop& loop : audio::musicLoops()) {
        resources.addSound(loop.path, loop.render);
        resources.addStream(loop.path, loop.stream);
    }
}

}  // namespace content
