#pragma once

#include "framework/Node.h"

namespace Kestrow::Application::Ui {

// A bar: this node draws the back, `fill` is a horizontally filled image on top of it.
class UiProgressBar : public Node {
public:
    Node* fill = nullptr;

    // value is clamped to 0..1.
    void SetValue(float value);
    float GetValue() const;
    // Animates the fill to value over time seconds.
    void TweenTo(float value, double time);
};

}  // namespace Kestrow::Application::Ui
