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
    reverbAtEnd_ = reverb_;
    delayAtEnd_ = delay_;
    resetEffects();

    if (known) {
        master_ = *known;
    } else {
        LevelSum level;
        for (int from = 0; from < frames_; from += kBlockFrames) {
            const int count = std::min(kBlockFrames, frames_ - from);
            makeBlock(from, count);
            level.add(mix_.data(), static_cast<size_t>(count) * 2);
        }
        master_ = content::audio::masterCurve(level.loudness(), kMusicTarget);
        resetEffects();
    }
    prepareNotes(0, 0, 0);  // none held until the first read
}

int MusicStream::sampleRate() const {
    return kSampleRate;
}

void MusicStream::findUses() {
    std::map<const std::vector<float>*, size_t> index;
    for (Composer::DeferredNote& n : piece_->c.deferredNotes()) {
        index.emplace(n.samples, notes_.size());
        notes_.push_back({&n, {}, false});
    }
    const std::pair<const Mix*, unsigned> buses[] = {
        {&piece_->dry, kDry}, {&piece_->room, kRoom}, {&piece_->echo, kEcho}};
    for (const auto& [bus, bit] : buses) {
        for (const Mix::Sound& s : bus->sounds()) {
            auto it = index.find(s.sound);
            if (it == index.end()) continue;
            // Sample i lands on lap frame (start + i) mod frames: split at the lap's end.
            int lo = ((s.start % frames_) + frames_) % frames_;
            int left = s.length;
            while (left > 0) {
                const int n = std::min(left, frames_ - lo);
                notes_[it->second].uses.push_back({lo, lo + n, bit});
                left -= n;
                lo = 0;
            }
        }
    }
}

void MusicStream::prepareNotes(int from, int count, unsigned buses) {
    const int to = from + count;
    for (NoteUses& n : notes_) {
        bool needed = false;
        for (const Use& u : n.uses) {
            if ((u.bus & buses) && u.lo < to && u.hi > from) {
                needed = true;
                break;
            }
        }
        if (needed && !n.made) {
            piece_->c.renderDeferred(*n.note);
            n.made = true;
        } else if (!needed && n.made) {
            piece_->c.dropDeferred(*n.note);
            n.made = false;
        }
    }
}

size_t MusicStream::noteBytes() const {
    size_t bytes = 0;
    for (const NoteUses& n : notes_) bytes += n.note->samples->capacity() * sizeof(float);
    return bytes;
}

int MusicStream::notesHeld() const {
    int held = 0;
    for (const NoteUses& n : notes_) held += n.made ? 1 : 0;
    return held;
}

void MusicStream::runSends(int from, int count) {
    prepareNotes(from, count, kRoom | kEcho);
    std::fill(mix_.begin(), mix_.begin() + static_cast<ptrdiff_t>(count) * 2, 0.0f);
    piece_->room.render(from, count, send_);
    addEffect(reverb_, send_.data(), 2, count, mix_.data());
    piece_->echo.render(from, count, send_);
    addEffect(delay_, send_.data(), 1, count, mix_.data());
}

void MusicStream::makeBlock(int from, int count) {
    prepareNotes(from, count, kDry | kRoom | kEcho);
    piece_->duckBlock(from, count, curve_.data());
    // mix_ = dry, then per frame the same order of sums as the whole loop: room, room's tail,
    // echo, echo's tail.
    piece_->dry.render(from, count, mix_, curve_.data());
    piece_->room.render(from, count, send_);
    addEffect(reverb_, send_.data(), 2, count, mix_.data());
    if (from < reverbTailFrames_)
        addTail(reverbTail_, std::min(count, reverbTailFrames_ - from), mix_.data());
    piece_->echo.render(from, count, send_);
    addEffect(delay_, send_.data(), 1, count, mix_.data());
    if (from < delayTailFrames_) addTail(delayTail_, std::min(count, delayTailFrames_ - from), mix_.data());
}

void MusicStream::resetEffects() {
    reverb_ = piece_->makeReverb();
    delay_ = piece_->makeDelay();
    reverbTail_ = reverbAtEnd_;
    delayTail_ = delayAtEnd_;
}

void MusicStream::read(int16_t* out, int count) {
    while (count > 0) {
        if (pcmAt_ == pcmFrames_) {
            const int n = std::min(kBlockFrames, frames_ - cursor_);
            makeBlock(cursor_, n);
            for (size_t i = 0; i < static_cast<size_t>(n) * 2; ++i)
                pcm_[i] = toPcm(master_.active ? master_.apply(mix_[i]) : mix_[i]);
            pcmAt_ = 0;
            pcmFrames_ = n;
            cursor_ += n;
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
    pcmAt_ = pcmFrames_ = 0;
    resetEffects();
}

}  // namespace content::audio
