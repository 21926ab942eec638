/*
 * Sets up the buses of a music loop and the routes by which voices reach them. A whole piece then
 * sends room and echo through their effects into the dry bus and masters the result. A streamed
 * piece only stores its settings here and computes the duck curve block by block when asked.
 */
#include "content/audio/MusicPiece.h"

namespace content::audio {

MusicPiece::MusicPiece(Composer composer, bool streamed)
    : c(std::move(composer)),
      dry(streamed ? Mix::deferred(2, c.frames(), true) : Mix(2, c.frames(), true)),
      room(Mix::deferred(2, c.frames(), true)),
      echo(Mix::deferred(1, c.frames(), true)),
      streamed_(streamed) {
    if (streamed_) c.deferNotes();
}

Route MusicPiece::ducked() {
    Route r(dry);
    // The route points at the member itself, so it must not be used after the piece is gone.
    r.curve = &duck_;
    return r;
}

Route MusicPiece::pads() {
    Route r(dry, &room, padRoom);
    r.curve = &duck_;
    r.roomPanned = true;
    return r;
}

const std::vector<float>& MusicPiece::hit(std::vector<float> samples) {
    // A deque leaves its elements in place as it grows at the end, so references handed out
    // earlier stay valid.
    return hits_.emplace_back(std::move(samples));
}

void MusicPiece::duck(std::vector<int> steps, float depth, float seconds) {
    if (streamed_) {
        duckSteps_ = std::move(steps);
        duckDepth_ = depth;
        duckSeconds_ = seconds;
    } else {
        duck_ = c.duckCurve(steps, depth, seconds);
    }
}

void MusicPiece::setEffects(float roomSize, int echoSteps, float echoFeedback) {
    roomSize_ = roomSize;
    echoSteps_ = echoSteps;
    echoFeedback_ = echoFeedback;
}

void MusicPiece::duckBlock(int from, int count, float* out) const {
    c.duckCurveBlock(duckSteps_, duckDepth_, duckSeconds_, from, count, out);
}

platform::SoundData MusicPiece::renderWhole() {
    Reverb reverb = makeReverb();
    dry.addThrough(reverb, room, reverb.tailFrames(), 1.0f);
    PingPongDelay delay = makeDelay();
    dry.addThrough(delay, echo, delay.tailFrames(), 1.0f);
    duck_ = {};
    master(dry.samples(), 2, kMusicTarget);
    return toSoundData(dry.samples(), 2);
}

}  // namespace content::audio
