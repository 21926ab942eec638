#pragma once

#include "framework/entities/Button.h"

namespace platform {
class Object;
}

namespace Kestrow::Entities {
class Text;
}

namespace Kestrow::Application::Misc {

// A two-position toggle: the knob slides left for on, right for off.
class SwitchButton : public Kestrow::Entities::Button {
public:
    enum class State : int { NONE = 0, ENABLE = 1, DISABLE = 2 };

    Node* element = nullptr;                   // the knob
    Kestrow::Entities::Text* text1 = nullptr;  // shown when on
    Kestrow::Entities::Text* text2 = nullptr;  // shown when off
    State state = State::NONE;

    void ChangeState(State next, bool animation);
    // Toggles between on and off; nothing in NONE.
    void ChangeState(bool animation);
    void OnPointerClick() override;
    virtual void OnEnabled(bool animation);
    virtual void OnDisabled(bool animation);

    static SwitchButton* build(platform::Object* parent, const char* name, float x, float y);

private:
    void Slide(float x, Kestrow::Entities::Text* show, Kestrow::Entities::Text* hide, bool animation);
};

}  // namespace Kestrow::Application::Misc
