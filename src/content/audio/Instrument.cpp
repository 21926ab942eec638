/*
 * Renders a note in one go: a NoteVoice works out its length, the buffer is sized to match, and
 * the voice fills it.
 */
#include "content/audio/Instrument.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/audio/NoteVoice.h"

namespace content::audio {

void renderNote(const Instrument& in, float hz, int gateSamples, float velocity, std::vector<float>& out,
                int maxSamples) {
    NoteVoice voice(in, hz, gateSamples, velocity, maxSamples);
    out.resize(static_cast<size_t>(voice.length()));
    voice.render(out.data(), voice.length());
}

}  // namespace content::audio
