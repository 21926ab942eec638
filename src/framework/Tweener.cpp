/*
 * Keeps the sequences of one node and routes each new tween to the current one. Append asks
 * GetSequence for a live sequence, and CreateSequence makes one when the current handle is
 * inactive. The stop, pause and resume methods walk the list of remembered sequences, so they
 * reach earlier groups too.
 */
#include "framework/Tweener.h"

#include <algorithm>

#include "platform/Object.h"
#include "platform/Services.h"
#include "platform/tween/TweenEngine.h"

namespace Kestrow {

TweenRef Tweener::SetTween(TweenRef t) {
    tween = t;
    return t;
}

TweenRef Tweener::GetTween() {
    return tween;
}

// Runs only when a sequence is created, so finished entries can linger in the list and readers
// must check isActive.
void Tweener::pruneDead() {
    std::erase_if(sequences, [](const TweenRef& s) { return !s.isActive(); });
}

TweenRef Tweener::CreateSequence() {
    pruneDead();
    platform::TweenEngine* engine = platform::services().tweens;
    if (!engine) return {};
    sequence = engine->sequence();
    sequences.push_back(sequence);
    return sequence;
}

void Tweener::DestroySequence(TweenRef s) {
    s.kill(false);
    auto it = std::find(sequences.begin(), sequences.end(), s);
    if (it != sequences.end()) sequences.erase(it);
}

void Tweener::PauseSequence(TweenRef s) {
    s.pause();
}

void Tweener::ResumeSequence(TweenRef s) {
    s.play();
}

TweenRef Tweener::Spawn(std::initializer_list<TweenRef>) {
    return {};
}

// The tweens were appended while the argument list was being evaluated. Dropping the handle is
// enough to close the group, and the sequence stays listed.
TweenRef Tweener::Sequence(std::initializer_list<TweenRef>) {
    sequence = {};
    return {};
}

TweenRef Tweener::GetSequence() {
    if (!sequence.isActive()) CreateSequence();
    return sequence;
}

TweenRef Tweener::Append(TweenRef t) {
    // Checked first, so an empty handle does not open a sequence.
    if (!t.engine()) return {};
    GetSequence().append(t);
    return SetTween(t);
}

void Tweener::StopTweens(bool reset) {
    for (size_t i = sequences.size(); i-- > 0;) {
        if (i >= sequences.size()) continue;  // a kill callback may have shortened the list
        // A copy, because DestroySequence erases the list entry.
        TweenRef s = sequences[i];
        if (!reset && s.isActive() && s.id() == "button.animation") continue;
        DestroySequence(s);
    }
    if (reset) {
        platform::TweenEngine* engine = platform::services().tweens;
        // Also catches tweens on these targets that belong to no listed sequence.
        if (!engine) return;
        // The node's tweens target its object, its transform or one of its components.
        engine->killTarget(&object());
        engine->killTarget(&transform());
        for (const auto& c : object().components()) engine->killTarget(c.get());
    }
}

void Tweener::PauseTweens() {
    for (size_t i = sequences.size(); i-- > 0;) sequences[i].pause();
}

void Tweener::ResumeTweens() {
    for (size_t i = sequences.size(); i-- > 0;) sequences[i].play();
}

void Tweener::StopTween(std::string_view name) {
    for (size_t i = sequences.size(); i-- > 0;) {
        if (i >= sequences.size()) continue;
        TweenRef s = sequences[i];
        if (s.isActive() && s.id() == name) DestroySequence(s);
    }
}

const std::vector<TweenRef>& Tweener::GetTweens() {
    return sequences;
}

TweenRef Tweener::GetTween(std::string_view name) {
    // Newest first, so of two playing sequences with one name the later wins.
    for (size_t i = sequences.size(); i-- > 0;) {
        if (sequences[i].isActive() && sequences[i].isPlaying() && sequences[i].id() == name)
            return sequences[i];
    }
    return {};
}

}  // namespace Kestrow
