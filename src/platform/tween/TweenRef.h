#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/tween/Ease.h"

namespace platform {

class TweenEngine;

enum class LoopType { Restart, Yoyo, Incremental };

// A handle to a tween or a sequence inside the TweenEngine: index plus generation, so a handle to
// a finished (recycled) tween is detected and every call on it does nothing.
class TweenRef {
public:
    TweenRef() = default;
    TweenRef(TweenEngine* engine, uint32_t index, uint32_t generation)
        : engine_(engine), index_(index), generation_(generation) {}

    explicit operator bool() const { return isActive(); }
    bool operator==(const TweenRef& o) const {
        return engine_ == o.engine_ && index_ == o.index_ && generation_ == o.generation_;
    }

    // Alive: not killed and not yet completed (a completed tween is recycled).
    bool isActive() const;
    bool isPlaying() const;
    bool isSequence() const;
    bool hasStarted() const;
    // Seconds without the delay; infinity for a forever loop with includeLoops.
    float duration(bool includeLoops = true) const;
    // Seconds played since the delay ended, loops included.
    float elapsed() const;

    // On a sequence the ease shapes its whole timeline (sequences default to Linear).
    TweenRef& setEase(Ease ease);
    TweenRef& setEase(Ease ease, float overshootOrAmplitude, float period = 0.0f);
    TweenRef& setDelay(float seconds);
    // count -1 = forever.
    TweenRef& setLoops(int count, LoopType type = LoopType::Restart);
    TweenRef& setTimeScale(float scale);
    TweenRef& setUnscaledTime(bool unscaled);
    // The name that killById (and the framework's named sequences) look for.
    TweenRef& setId(std::string_view name);
    // Runs once when the tween ends by itself or is killed with complete; the handle is already
    // inactive then. Inside a sequence it runs each time the sequence plays the tween to its end.
    TweenRef& onComplete(std::function<void()> callback);
    TweenRef& onStep(std::function<void()> callback);  // after each loop pass, the last one too

    std::string_view id() const;

    // Pause, play and restart act on top-level tweens and sequences; a nested tween follows its
    // sequence. restart rewinds to the start values and plays again, delay included.
    void pause();
    void play();
    void restart();
    // complete = jump to the end (applying final values and callbacks) before killing.
    void kill(bool complete = false);
    void complete();

    // Sequences. Appending to a sequence that has completed or was killed does nothing. Appending
    // to a playing sequence extends it; the new part plays after what is already there. A tween
    // that is already in a sequence or has already been updated is refused. The sequence owns
    // and drives what it holds; a nested forever loop plays one pass.
    TweenRef& append(TweenRef tween);
    TweenRef& join(TweenRef tween);  // in parallel with the last appended item
    TweenRef& insert(float atSeconds, TweenRef tween);
    TweenRef& appendInterval(float seconds);
    TweenRef& appendCallback(std::function<void()> callback);

    uint32_t index() const { return index_; }
    uint32_t generation() const { return generation_; }
    TweenEngine* engine() const { return engine_; }

private:
    TweenEngine* engine_ = nullptr;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace platform
