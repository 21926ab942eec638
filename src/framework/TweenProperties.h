#pragma once

#include "platform/tween/TweenProperty.h"

namespace Kestrow {

// The engine properties that node tweens animate; each target is the component (or transform)
// that owns the value, so killing a node's tweens by target finds them.
struct TweenProperties {
    static const platform::TweenProperty anchoredPosition;  // RectTransform: x, y, and transform z
    static const platform::TweenProperty localPosition;     // Transform
    static const platform::TweenProperty localScale;        // Transform
    static const platform::TweenProperty localEuler;        // Transform, degrees
    static const platform::TweenProperty graphicColor;      // Graphic (UI image, UI text)
    static const platform::TweenProperty spriteColor;       // SpriteRenderer
    static const platform::TweenProperty materialColor;     // Renderer's material
    static const platform::TweenProperty graphicAlpha;
    static const platform::TweenProperty spriteAlpha;
    static const platform::TweenProperty materialAlpha;
    static const platform::TweenProperty groupAlpha;   // CanvasGroup
    static const platform::TweenProperty fillAmount;   // Image
    static const platform::TweenProperty sizeDelta;    // RectTransform
    static const platform::TweenProperty fieldOfView;  // Camera
};

}  // namespace Kestrow
