#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "content/audio/Mastering.h"
#include "content/audio/MusicPiece.h"
#include "content/audio/NoteVoice.h"
#include "platform/assets/SoundStream.h"

namespace content::audio {

// A streamed music piece, made a block at a time as it is read: the same samples as
// MusicPiece::renderWhole, lap after lap. No long note is held whole: every use of one that the
// block reaches plays from a NoteVoice of its own (shared by the dry bus and the sends), made as
// far as the block and dropped after the use's last block. Short notes, the most repeated, are
// made whole once while some use of them sounds.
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

    // Notes sounding now and the bytes their samples take (for tests and the figures).
    int voicesHeld() const;
    size_t bytesHeld() const;

private:
    static constexpr int kBlockFrames = 4096;
    enum Bus : unsigned { kDry = 1, kRoom = 2, kEcho = 4 };
    struct Use {
        int lo, hi;  // frames of the lap
        unsigned bus;
    };
    // A note from one start on the lap, wherever it is sent.
    struct Voice {
        const Composer::DeferredNote* note;
        size_t noteIndex;
        std::vector<Use> uses;  // where its samples land on the lap
        std::unique_ptr<NoteVoice> voice;
        std::vector<float> made;  // its samples [madeFrom, madeFrom + made.size()), the last asked for
        int madeFrom = -1;
    };

    void findUses();
    void dropFinishedVoices(int from, int count, unsigned buses);
    const float* samplesOf(unsigned bus, size_t sound, int from, int count);
    void runSends(int from, int count);
    // Frames [from, from + count) before mastering into mix_; blocks follow each other from 0.
    void makeBlock(int from, int count);
    void resetEffects();

    std::unique_ptr<MusicPiece> piece_;
    int frames_;
    // Notes up to this many samples are made whole and shared by their uses.
    static constexpr int kShortNote = 22050;
    std::vector<Voice> voices_;
    std::vector<std::vector<float>> shortNotes_;  // per deferred note, while one of its uses sounds
    std::vector<char> shortNeeded_;
    std::vector<int> voiceOf_[3];  // per bus, per sound: its voice, -1 for a sound made already
    Mix::SampleSource sources_[3];
    std::vector<float> skip_;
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
