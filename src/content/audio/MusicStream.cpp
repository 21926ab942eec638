/*
 * Plays a streamed piece lap after lap as 16-bit stereo, making one block at a time. The
 * constructor first runs the sends through a whole lap to learn how reverb and echo still ring at
 * its end; that ringing is added to the start of each lap. After that, read() has makeBlock() sum
 * the dry bus, effects and tails, while samplesOf() renders notes as the buses ask for them.
 * Effects carry state from block to block, so a lap is made in order and resetEffects() precedes
 * the next one.
 */
#include "content/audio/MusicStream.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "content/audio/Oscillator.h"

namespace content::audio {

namespace {

// Runs `send` frames [0, count) through `effect` and adds its output to the stereo `out`, the
// same sums Mix::addThrough makes.
template <class Effect>
void addEffect(Effect& effect, const float* send, int sendChannels, int count, float* out) {
    for (int i = 0; i < count; ++i) {
        const float l = send[static_cast<size_t>(i) * sendChannels];
        // A one-channel send feeds the same sample to both sides of the effect.
        const float r = sendChannels > 1 ? send[static_cast<size_t>(i) * sendChannels + 1] : l;
        float ol, orr;
        effect.tick(l, r, ol, orr);
        out[2 * i] += 1.0f * ol;
        out[2 * i + 1] += 1.0f * orr;
    }
}

// The tail: what the effect rings on with no more input.
template <class Effect>
void addTail(Effect& effect, int count, float* out) {
    for (int i = 0; i < count; ++i) {
        float ol, orr;
        effect.tick(0.0f, 0.0f, ol, orr);
        out[2 * i] += 1.0f * ol;
        out[2 * i + 1] += 1.0f * orr;
    }
}

}  // namespace

MusicStream::MusicStream(std::unique_ptr<MusicPiece> piece, const MasterCurve* known)
    : piece_(std::move(piece)),
      frames_(piece_->frames()),
      reverb_(piece_->makeReverb()),
      reverbTail_(reverb_),
      reverbAtEnd_(reverb_),
      delay_(piece_->makeDelay()),
      delayTail_(delay_),
      delayAtEnd_(delay_),
      reverbTailFrames_(std::min(reverb_.tailFrames(), frames_)),
      delayTailFrames_(std::min(delay_.tailFrames(), frames_)) {
    mix_.resize(static_cast<size_t>(kBlockFrames) * 2);
    send_.resize(static_cast<size_t>(kBlockFrames) * 2);
    curve_.resize(kBlockFrames);
    pcm_.resize(static_cast<size_t>(kBlockFrames) * 2);
    findUses();

    // The effects' state at the end of a lap, for the tail that lands on the start.
    for (int from = 0; from < frames_; from += kBlockFrames)
        runSends(from, std::min(kBlockFrames, frames_ - from));
    // Saved before resetEffects(), which copies these states into the tail effects.
    reverbAtEnd_ = reverb_;
    delayAtEnd_ = delay_;
    resetEffects();

    // A curve that is already known saves rendering a full lap, but it must belong to this same
    // piece.
    if (known) {
        master_ = *known;
    } else {
        // Loudness is measured on the unmastered mix with the tails included, just as read() will
        // make it.
        LevelSum level;
        for (int from = 0; from < frames_; from += kBlockFrames) {
            const int count = std::min(kBlockFrames, frames_ - from);
            makeBlock(from, count);
            level.add(mix_.data(), static_cast<size_t>(count) * 2);
        }
        master_ = content::audio::masterCurve(level.loudness(), kMusicTarget);
        // The measuring lap moved the effects on, so they are rewound for the first read.
        resetEffects();
    }
    dropFinishedVoices(0, 0, 0);  // none held until the first read
}

int MusicStream::sampleRate() const {
    return kSampleRate;
}

void MusicStream::findUses() {
    std::map<const std::vector<float>*, size_t> deferred;
    const std::vector<Composer::DeferredNote>& notes = piece_->c.deferredNotes();
    for (size_t i = 0; i < notes.size(); ++i) deferred.emplace(notes[i].samples, i);
    shortNotes_.resize(notes.size());
    shortNeeded_.resize(notes.size());
    std::map<std::pair<const std::vector<float>*, int>, int> voiceAt;
    const Mix* buses[] = {&piece_->dry, &piece_->room, &piece_->echo};
    for (unsigned b = 0; b < 3; ++b) {
        const std::vector<Mix::Sound>& sounds = buses[b]->sounds();
        voiceOf_[b].assign(sounds.size(), -1);
        for (size_t i = 0; i < sounds.size(); ++i) {
            const Mix::Sound& s = sounds[i];
            auto note = deferred.find(s.sound);
            // A sound that is no deferred note keeps -1, and samplesOf() answers null for it.
            if (note == deferred.end()) continue;
            // Sample k lands on lap frame (start + k) mod frames: split at the lap's end.
            const int base = ((s.start % frames_) + frames_) % frames_;
            // The same note at the same start gets one voice even when several buses hear it, so
            // it is rendered once for all of them.
            auto [it, added] =
                voiceAt.emplace(std::make_pair(s.sound, base), static_cast<int>(voices_.size()));
            if (added) {
                Voice v;
                // Points into the composer's own list, so no notes may be added to the piece from
                // here on.
                v.note = &notes[note->second];
                v.noteIndex = note->second;
                // With a lap of 1000 frames, a note at 900 lasting 250 gets the uses [900, 1000)
                // and [0, 150).
                int lo = base, left = s.length;
                while (left > 0) {
                    const int n = std::min(left, frames_ - lo);
                    v.uses.push_back({lo, lo + n, 0});
                    left -= n;
                    lo = 0;
                }
                voices_.push_back(std::move(v));
            }
            voiceOf_[b][i] = it->second;
            for (Use& u : voices_[static_cast<size_t>(it->second)].uses) u.bus |= 1u << b;
        }
    }
    // The callbacks capture this, so they work only while the stream stays at the same address.
    for (unsigned b = 0; b < 3; ++b)
        sources_[b] = [this, b](size_t sound, int from, int count) {
            return samplesOf(b, sound, from, count);
        };
}

// Here from counts from the start of the note, not of the lap. The pointer is good only until the
// voice makes its next samples or is dropped.
const float* MusicStream::samplesOf(unsigned bus, size_t sound, int from, int count) {
    const int index = voiceOf_[bus][sound];
    if (index < 0) return nullptr;
    Voice& v = voices_[static_cast<size_t>(index)];
    // The dry bus and the sends ask for the same samples of a block in turn.
    if (v.madeFrom == from && static_cast<int>(v.made.size()) == count) return v.made.data();
    const Composer::DeferredNote& n = *v.note;
    // A short note is rendered whole once and shared by every voice that plays it, wherever it
    // starts in the lap.
    if (n.length <= kShortNote) {
        std::vector<float>& whole = shortNotes_[v.noteIndex];
        if (whole.empty())
            renderNote(piece_->c.instrument(n.instrument), midiToHz(static_cast<float>(n.midi)), n.gate, 1.0f,
                       whole);
        return whole.data() + from;
    }
    // A voice only runs forward, so an earlier position, as on the next lap or after a restart,
    // needs a new one.
    if (!v.voice || v.voice->position() > from)
        v.voice = std::make_unique<NoteVoice>(piece_->c.instrument(n.instrument),
                                              midiToHz(static_cast<float>(n.midi)), n.gate, 1.0f);
    // For a note at 900 in a lap of 1000, a fresh stream's first block asks for sample 100, so 100
    // frames are rendered and thrown away.
    while (v.voice->position() < from) {  // the head of a note that wraps, heard at the lap's end
        skip_.resize(kBlockFrames);
        v.voice->render(skip_.data(), std::min(kBlockFrames, from - v.voice->position()));
    }
    v.made.resize(static_cast<size_t>(count));
    v.voice->render(v.made.data(), count);
    // Together with the size of made, this lets the next bus reuse the block.
    v.madeFrom = from;
    return v.made.data();
}

// Frees each voice with no use on the given buses that overlaps [from, to). Both ranges are
// half-open: a use ending at 1000 is not needed by a block starting at 1000. A note that wraps
// keeps its voice across the lap's end, since its second use begins at frame 0.
void MusicStream::dropFinishedVoices(int from, int count, unsigned buses) {
    const int to = from + count;
    std::fill(shortNeeded_.begin(), shortNeeded_.end(), 0);
    for (Voice& v : voices_) {
        bool needed = false;
        for (const Use& u : v.uses) {
            if ((u.bus & buses) && u.lo < to && u.hi > from) {
                needed = true;
                break;
            }
        }
        if (needed) {
            // Marked per note rather than per voice, because one rendered short note may serve
            // several voices.
            shortNeeded_[v.noteIndex] = 1;
        } else if (v.voice) {
            v.voice.reset();
            // Swapping with an empty vector gives the memory back, where clear() would keep the
            // capacity.
            std::vector<float>().swap(v.made);
            v.madeFrom = -1;
        }
    }
    for (size_t i = 0; i < shortNotes_.size(); ++i)
        if (!shortNeeded_[i] && !shortNotes_[i].empty()) std::vector<float>().swap(shortNotes_[i]);
}

int MusicStream::voicesHeld() const {
    int held = 0;
    for (const Voice& v : voices_) held += v.voice ? 1 : 0;
    for (const std::vector<float>& n : shortNotes_) held += n.empty() ? 0 : 1;
    return held;
}

// Counts capacity rather than size, and for a voice only the object itself plus its last block.
size_t MusicStream::bytesHeld() const {
    size_t bytes = 0;
    for (const Voice& v : voices_)
        bytes += v.voice ? sizeof(NoteVoice) + v.made.capacity() * sizeof(float) : 0;
    for (const std::vector<float>& n : shortNotes_) bytes += n.capacity() * sizeof(float);
    return bytes;
}

// Only the effects' new state matters here; mix_ is scratch that takes their output. The dry bus
// is left out because it feeds neither effect.
void MusicStream::runSends(int from, int count) {
    dropFinishedVoices(from, count, kRoom | kEcho);
    mix_.assign(static_cast<size_t>(count) * 2, 0.0f);
    piece_->room.render(from, count, send_, nullptr, &sources_[1]);
    addEffect(reverb_, send_.data(), 2, count, mix_.data());
    piece_->echo.render(from, count, send_, nullptr, &sources_[2]);
    addEffect(delay_, send_.data(), 1, count, mix_.data());
}

void MusicStream::makeBlock(int from, int count) {
    dropFinishedVoices(from, count, kDry | kRoom | kEcho);
    piece_->duckBlock(from, count, curve_.data());
    // mix_ = dry, then per frame the same order of sums as the whole loop: room, room's tail,
    // echo, echo's tail.
    piece_->dry.render(from, count, mix_, curve_.data(), &sources_[0]);
    piece_->room.render(from, count, send_, nullptr, &sources_[1]);
    addEffect(reverb_, send_.data(), 2, count, mix_.data());
    // With a tail of 700 frames and blocks of 512, the second block adds only 700 - 512 = 188
    // frames. The tail was capped at one lap, so it never runs past the end.
    if (from < reverbTailFrames_)
        addTail(reverbTail_, std::min(count, reverbTailFrames_ - from), mix_.data());
    piece_->echo.render(from, count, send_, nullptr, &sources_[2]);
    addEffect(delay_, send_.data(), 1, count, mix_.data());
    if (from < delayTailFrames_) addTail(delayTail_, std::min(count, delayTailFrames_ - from), mix_.data());
}

// Starts a lap: the main effects begin silent, while the tail effects resume from the state saved
// at the lap's end. Every lap therefore comes out the same.
void MusicStream::resetEffects() {
    reverb_ = piece_->makeReverb();
    delay_ = piece_->makeDelay();
    reverbTail_ = reverbAtEnd_;
    delayTail_ = delayAtEnd_;
}

// Writes count stereo frames, so out needs room for twice as many samples. Requests need not match
// the block size: what is left of a block waits in pcm_ for the next call.
void MusicStream::read(int16_t* out, int count) {
    while (count > 0) {
        if (pcmAt_ == pcmFrames_) {
            // Blocks stop at the lap's end, so a lap of 1000 frames with blocks of 512 gives 512
            // and then 488.
            const int n = std::min(kBlockFrames, frames_ - cursor_);
            makeBlock(cursor_, n);
            for (size_t i = 0; i < static_cast<size_t>(n) * 2; ++i)
                pcm_[i] = toPcm(master_.active ? master_.apply(mix_[i]) : mix_[i]);
            pcmAt_ = 0;
            pcmFrames_ = n;
            cursor_ += n;
            // Rewinding now is fine although the last block is still unread, since its samples are
            // already in pcm_.
            if (cursor_ == frames_) {
                cursor_ = 0;
                resetEffects();
            }
        }
        const int n = std::min(count, pcmFrames_ - pcmAt_);
        std::memcpy(out, pcm_.data() + static_cast<size_t>(pcmAt_) * 2,
                    static_cast<size_t>(n) * 2 * sizeof(int16_t));
        out += static_cast<size_t>(n) * 2;
        pcmAt_ += n;
        count -= n;
    }
}

void MusicStream::restart() {
    cursor_ = 0;
    // Equal values make the next read() build a new block. Voices need no reset, as samplesOf()
    // moves or replaces them to fit the position asked for.
    pcmAt_ = pcmFrames_ = 0;
    resetEffects();
}

}  // namespace content::audio
