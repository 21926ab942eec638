#pragma once

#include <deque>
#include <vector>

#include "content/audio/Composer.h"
#include "content/audio/Mastering.h"
#include "content/audio/Mix.h"
#include "content/audio/PingPongDelay.h"
#include "content/audio/Reverb.h"
#include "platform/assets/SoundData.h"

namespace content::audio {

// What a music loop is made of: one dry bus, a room and an echo. Ducked voices go onto the dry
// bus through the duck curve, and the sends keep a list of their sounds. Made whole (a bus of the
// loop's length, renderWhole) or, streamed, every bus keeps its list and its notes are made when a
// block needs them (MusicStream): then nothing of the loop's length is held.
class MusicPiece {
public:
    MusicPiece(Composer composer, bool streamed);
    MusicPiece(const MusicPiece&) = delete;
    MusicPiece& operator=(const MusicPiece&) = delete;

    Composer c;
    Mix dry;               // everything, reverb and echoes included at the end
    Mix room;              // reverb send
    Mix echo;              // delay send: every send is centred, so one channel holds it
    float padRoom = 0.0f;  // room level of the pads

    Route wet(Mix& bus, float roomLevel, float echoLevel = 0.0f) {
        return {bus, &room, roomLevel, &echo, echoLevel};
    }
    // Bass, dipped under the kick.
    Route ducked();
    // Pads: dipped too, and heard by the room as they are panned.
    Route pads();

    // Keeps a drum hit for as long as the piece, which refers to it.
    const std::vector<float>& hit(std::vector<float> samples);
    // The duck curve: dips after these steps (Composer::duckCurve).
    void duck(std::vector<int> steps, float depth, float seconds);
    void setEffects(float roomSize, int echoSteps, float echoFeedback);

    bool streamed() const { return streamed_; }
    int frames() const { return c.frames(); }
    Reverb makeReverb() const { return Reverb(roomSize_, 0.5f); }
    PingPongDelay makeDelay() const {
        return PingPongDelay(c.stepFrames() * echoSteps_, echoFeedback_, 0.35f);
    }
    // Frames [from, from + count) of the duck curve.
    void duckBlock(int from, int count, float* out) const;

    // Whole: reverb and echo, then mastered to 16 bits. Once, and only for a piece not streamed.
    platform::SoundData renderWhole();

private:
    bool streamed_;
    std::vector<float> duck_;  // whole: a gain per frame; streamed: empty, made per block
    std::vector<int> duckSteps_;
    float duckDepth_ = 0.0f;
    float duckSeconds_ = 0.1f;
    std::deque<std::vector<float>> hits_;
    float roomSize_ = 0.5f;
    int echoSteps_ = 3;
    float echoFeedback_ = 0.3f;
};

// Music sits a little under the effects so pick-ups and merges read over it.
inline constexpr MasterTarget kMusicTarget{-17.0f, false, -1.0f, 2.0f};

}  // namespace content::audio
