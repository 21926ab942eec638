#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "content/audio/Mastering.h"
#include "content/audio/MusicPiece.h"
#include "platform/assets/SoundStream.h"

namespace content::audio {

// A streamed music piece, made a block at a time as it is read: the same samples as
// MusicPiece::renderWhole, lap after lap, holding only the notes the block being made needs.
//
// Whole, a loop runs the reverb and the echo over one lap of their sends and lays the tail that
// rings on past the end over the start. Here the effects run over the lap as it plays, and a
// second pair plays that tail from the effects' state at the end of a lap (measured once,
// before the first block). The master gain comes from the whole lap's level: measured by making
// the lap once, unless it is known from before.
class MusicStream : public platform::SoundStream {
public:
    MusicStream(std::unique_ptr<MusicPiece> piece, const MasterCurve* known);

    const MasterCurve& masterCurve() const { return master_; }

    int sampleRate() const override;
    int channels() const override { return 2; }
    int frames() const override { return frames_; }
    void read(int16_t* out, int count) override;
    void restart() override;

    // Notes held now (for tests and the memory figures).
    int notesHeld() const;
    size_t noteBytes() const;

private:
    static constexpr int kBlockFrames = 4096;
    enum Bus : unsigned { kDry = 1, kRoom = 2, kEcho = 4 };
    struct Use {
        int lo, hi;  // frames of the lap
        unsigned bus;
    };
    struct NoteUses {
        Composer::DeferredNote* note;
        std::vector<Use> uses;
        bool made = false;
    };

    void findUses();
    void prepareNotes(int from, int count, unsigned buses);
    void runSends(int from, int count);
    // Frames [from, from + count) before mastering into mix_; blocks follow each other from 0.
    void makeBlock(int from, int count);
    void resetEffects();

    std::unique_ptr<MusicPiece> piece_;
    int frames_;
    std::vector<NoteUses> notes_;
    Reverb reverb_, reverbTail_, reverbAtEnd_;
    PingPongDelay delay_, delayTail_, delayAtEnd_;
    int reverbTailFrames_, delayTailFrames_;
    MasterCurve master_;

    std::vector<float> mix_, send_, curve_;
    std::vector<int16_t> pcm_;
    int cursor_ = 0;  // lap frame of the next block
    int pcmAt_ = 0, pcmFrames_ = 0;
};

}  // namespace content::audio
