#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "framework/Base.h"
#include "platform/tween/TweenRef.h"

namespace Kestrow {

using platform::TweenRef;

// Per-node animation: tween operations append to the node's current sequence, so calls made one
// after another play in order; Sequence(...) closes the group, and the next operation starts a
// new sequence that runs in parallel with the earlier ones.
//
// A sequence that was destroyed or has finished is never appended to: the next operation starts
// a fresh sequence, so an open group cut short by StopTweens cannot swallow later animations.
class Tweener : public Base {
public:
    // Room for the sequences a node runs at once, so that a node's first animation, which may
    // come in any frame, does not allocate.
    static constexpr size_t kReservedSequences = 4;
    Tweener() { sequences.reserve(kReservedSequences); }

    virtual TweenRef SetTween(TweenRef t);
    virtual TweenRef GetTween();
    virtual TweenRef CreateSequence();
    virtual void DestroySequence(TweenRef s);
    virtual void PauseSequence(TweenRef s);
    virtual void ResumeSequence(TweenRef s);
    // Callers list Sequence(...) groups inside; the groups run in parallel. Braces keep the
    // left-to-right order of the operations.
    virtual TweenRef Spawn(std::initializer_list<TweenRef> tweeners);
    // Closes the group being built. Returns an empty handle so it can sit inside Spawn({...}).
    virtual TweenRef Sequence(std::initializer_list<TweenRef> sequences);
    virtual TweenRef GetSequence();
    virtual void StopTweens(bool reset);
    virtual void PauseTweens();
    virtual void ResumeTweens();
    virtual void StopTween(std::string_view name);
    virtual const std::vector<TweenRef>& GetTweens();
    virtual TweenRef GetTween(std::string_view name);

    // Appends a made tween to the current sequence and records it as the node's tween.
    TweenRef Append(TweenRef t);

    std::vector<TweenRef> sequences;
    TweenRef tween;
    TweenRef sequence;

private:
    void pruneDead();
};

}  // namespace Kestrow
