/*
 * Getter and setter pairs through which a tween reads and writes one engine value as a plain float
 * array. An entry holds a getter, a setter and the number of floats they exchange, from 1 to 4.
 * The target arrives as an untyped pointer that the pair casts to its own type, so whoever starts
 * a tween must match property and target, and must supply an end array at least as long as the
 * count.
 */
#include "framework/TweenProperties.h"

#include "platform/Object.h"
#include "platform/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Kestrow {

using platform::Color;
using platform::TweenProperty;

namespace {

// The cast is unchecked. The void* must have been made from a T* of exactly this type, because a
// pointer to another base of the same object may hold a different address. Tweener_Color therefore
// casts to Graphic or Renderer before passing a target on.
template <class T>
T& as(void* p) {
    return *static_cast<T*>(p);
}

// The r, g, b, a order must agree with takeColor and with the end arrays that Tweener_Color
// builds.
void putColor(float* out, const Color& c) {
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
    out[3] = c.a;
}

Color takeColor(const float* in) {
    return {in[0], in[1], in[2], in[3]};
}

}  // namespace

// Mixes two sources: x and y are the rect's anchored position, z is the transform's local z, so a
// UI node can be moved with the same three numbers as any other node.
const TweenProperty TweenProperties::anchoredPosition{[](void* t, float* o) {
                                                          auto& rt = as<platform::RectTransform>(t);
                                                          o[0] = rt.anchoredPosition.x;
                                                          o[1] = rt.anchoredPosition.y;
                                                          o[2] = rt.transform().localPosition().z;
                                                      },
                                                      [](void* t, const float* i) {
                                                          auto& rt = as<platform::RectTransform>(t);
                                                          rt.anchoredPosition = {i[0], i[1]};
                                                          // Local x and y are read and written back unchanged,
                                                          // so that this call replaces z alone.
                                                          platform::Vec3 p = rt.transform().localPosition();
                                                          rt.transform().setLocalPosition({p.x, p.y, i[2]});
                                                      },
                                                      3};

const TweenProperty TweenProperties::localPosition{
    [](void* t, float* o) {
        platform::Vec3 p = as<platform::Transform>(t).localPosition();
        o[0] = p.x;
        o[1] = p.y;
        o[2] = p.z;
    },
    [](void* t, const float* i) {
        as<platform::Transform>(t).setLocalPosition({i[0], i[1], i[2]});
    },
    3};

const TweenProperty TweenProperties::localScale{
    [](void* t, float* o) {
        platform::Vec3 s = as<platform::Transform>(t).localScale();
        o[0] = s.x;
        o[1] = s.y;
        o[2] = s.z;
    },
    [](void* t, const float* i) {
        as<platform::Transform>(t).setLocalScale({i[0], i[1], i[2]});
    },
    3};

// Angles pass through as they come, with no wrapping or choice of the shorter way round here.
const TweenProperty TweenProperties::localEuler{
    [](void* t, float* o) {
        platform::Vec3 e = as<platform::Transform>(t).localEulerAngles();
        o[0] = e.x;
        o[1] = e.y;
        o[2] = e.z;
    },
    [](void* t, const float* i) {
        as<platform::Transform>(t).setLocalEulerAngles({i[0], i[1], i[2]});
    },
    3};

// Writes alpha along with the colour, so it competes with graphicAlpha when both run on one
// target.
const TweenProperty TweenProperties::graphicColor{
    [](void* t, float* o) { putColor(o, as<platform::Graphic>(t).color); },
    [](void* t, const float* i) { as<platform::Graphic>(t).color = takeColor(i); }, 4};

const TweenProperty TweenProperties::spriteColor{
    [](void* t, float* o) { putColor(o, as<platform::SpriteRenderer>(t).color); },
    [](void* t, const float* i) { as<platform::SpriteRenderer>(t).color = takeColor(i); }, 4};

// The value lives in the material, but the target stays the renderer, which is the component that
// a kill by target has to name.
const TweenProperty TweenProperties::materialColor{
    [](void* t, float* o) { putColor(o, as<platform::Renderer>(t).material.color); },
    [](void* t, const float* i) { as<platform::Renderer>(t).material.color = takeColor(i); }, 4};

// Touches the alpha channel alone, leaving red, green and blue to other code.
const TweenProperty TweenProperties::graphicAlpha{
    [](void* t, float* o) { o[0] = as<platform::Graphic>(t).color.a; },
    [](void* t, const float* i) { as<platform::Graphic>(t).color.a = i[0]; }, 1};

const TweenProperty TweenProperties::spriteAlpha{
    [](void* t, float* o) { o[0] = as<platform::SpriteRenderer>(t).color.a; },
    [](void* t, const float* i) { as<platform::SpriteRenderer>(t).color.a = i[0]; }, 1};

const TweenProperty TweenProperties::materialAlpha{
    [](void* t, float* o) { o[0] = as<platform::Renderer>(t).material.color.a; },
    [](void* t, const float* i) { as<platform::Renderer>(t).material.color.a = i[0]; }, 1};

// The group has its own alpha number, so no colour is involved.
const TweenProperty TweenProperties::groupAlpha{
    [](void* t, float* o) { o[0] = as<platform::CanvasGroup>(t).alpha; },
    [](void* t, const float* i) { as<platform::CanvasGroup>(t).alpha = i[0]; }, 1};

const TweenProperty TweenProperties::fillAmount{
    [](void* t, float* o) { o[0] = as<platform::Image>(t).fillAmount; },
    [](void* t, const float* i) { as<platform::Image>(t).fillAmount = i[0]; }, 1};

// Two floats only, matching the two-element array in Tweener_Size.
const TweenProperty TweenProperties::sizeDelta{[](void* t, float* o) {
                                                   auto& rt = as<platform::RectTransform>(t);
                                                   o[0] = rt.sizeDelta.x;
                                                   o[1] = rt.sizeDelta.y;
                                               },
                                               [](void* t, const float* i) {
                                                   as<platform::RectTransform>(t).sizeDelta = {i[0], i[1]};
                                               },
                                               2};

const TweenProperty TweenProperties::fieldOfView{
    [](void* t, float* o) { o[0] = as<platform::Camera>(t).fieldOfView; },
    [](void* t, const float* i) { as<platform::Camera>(t).fieldOfView = i[0]; }, 1};

}  // namespace Kestrow
