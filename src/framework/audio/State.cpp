/*
 * Steps a counter and a value upward and, when a pause is set, restarts a single timer that puts
 * both back once calls stop for that long.
 */
#include "framework/audio/State.h"

#include "platform/Services.h"
#include "platform/tween/TweenEngine.h"

namespace Kestrow::Audio {

// The pending callback holds `this`, so it must not outlive the object.
State::~State() { sequence.kill(false); }

void State::Reset() {
    value = 1.0;
    index = 0;
}

double State::Update(double step) {
    index += 1;
    value += step;
    if (pause > 0) {
        sequence.kill(false);
        if (platform::TweenEngine* engine = platform::services().tweens) {
            sequence = engine->sequence();
            sequence.appendInterval(static_cast<float>(pause)).appendCallback([this] { Reset(); });
        }
    }
    return value - step;
}

}  // namespace Kestrow::Audio
