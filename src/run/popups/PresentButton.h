#pragma once

#include <cstdint>

#include "application/ui/UiDescriptions.h"
#include "framework/entities/Button.h"

namespace platform {
class AudioSource;
class Object;
}  // namespace platform

namespace Kestrow::Entities {
class Text;
}

namespace Kestrow::Application {

class CurrencyPresent;
class SlopeController;

// The finish screen's timed present: counts down on the wall clock (also while the game is
// closed), pulses once due, and a tap then pays through CurrencyPresent and starts the next wait.
class PresentButton : public Kestrow::Entities::Button {
public:
    enum class State : int { NONE = 0, NORMAL = 1, ACTIVE = 2 };
    struct Audio {
        platform::AudioSource* active1 = nullptr;
        platform::AudioSource* active2 = nullptr;
        platform::AudioSource* active3 = nullptr;
        platform::AudioSource* normal = nullptr;
    };
    static constexpr const char* kKeyCurrent = "present.time.current";
    static constexpr const char* kKeyElapsed = "present.time.elapsed";
    static constexpr const char* kKeyIndex = "present.index";

    SlopeController* controller = nullptr;
    CurrencyPresent* present = nullptr;
    Kestrow::Entities::Text* text1 = nullptr;  // the countdown, "mm:ss"
    Kestrow::Entities::Text* text2 = nullptr;  // the label while due
    Audio audio;
    State state = State::NONE;

    static PresentButton* build(platform::Object* parent, const Ui::Place& place, CurrencyPresent* present,
                                SlopeController* controller);

    // The countdown's length and the next stored index for a stored index; false for an index the
    // game never writes.
    static bool Interval(int index, int& seconds, int& next);

    // Without a button on screen: when the present is due, starts the next wait and returns
    // true; a present never started starts its first wait and returns false.
    static bool TakeIfDue();

    void OnCreate() override;
    void Update() override;
    void OnPointerClick() override;
    void OnPointerClickAudio() override;
    virtual void OnNormal();
    virtual void OnActive();
    // When the present is due, in Times seconds.
    virtual int64_t GetTime();
    // Starts the next countdown from now.
    virtual void ChangeTime();
    // ChangeTime's work; returns the new due time.
    static int64_t StartNextWait();
    virtual void ChangeState(State s);
    virtual void UpdateNormal();
    virtual void UpdateActive() {}

private:
    int64_t due_ = 0;       // GetTime(), kept so that the frame reads no preferences
    int shownLeft_ = -1;  // seconds on the countdown text, to rewrite it only when it changes
};

}  // namespace Kestrow::Application
