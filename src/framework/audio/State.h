#pragma once

#include "platform/tween/TweenRef.h"

namespace Kestrow::Audio {

// Rising pitch for a sound repeated in quick succession: each Update steps the value, and after
// `pause` seconds of quiet the series starts again at 1.
class State {
public:
    State() = default;
    ~State();
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    double pause = 0.0;
    double value = 1.0;
    int index = 0;
    platform::TweenRef sequence;

    void Reset();
    // Returns the value before this step.
    double Update(double step);
};

}  // namespace Kestrow::Audio
