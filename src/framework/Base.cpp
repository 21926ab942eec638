/*
 * Fills the component cache of a node by looking up each engine component type on its object.
 * onInstantiate does this first, and CacheComponents can be called again to overwrite every entry.
 */
#include "framework/Base.h"

#include "platform/Object.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace Kestrow {

void Base::CacheComponents() {
    platform::Object& o = object();
    components.rectTransform = o.getComponent<platform::RectTransform>();
    components.spriteRenderer = o.getComponent<platform::SpriteRenderer>();
    components.meshRenderer = o.getComponent<platform::MeshRenderer>();
    components.imageRenderer = o.getComponent<platform::Image>();
    components.canvasRenderer = o.getComponent<platform::CanvasGroup>();
    components.trailRenderer = o.getComponent<platform::TrailRenderer>();
    components.text = o.getComponent<platform::Label>();
    components.rigidBody = o.getComponent<platform::Rigidbody>();
    components.renderer = o.getComponent<platform::Renderer>();
    // Points at the renderer's material rather than copying it, so edits through it reach the
    // renderer. Without a renderer it must be null, as there is nothing to take the address of.
    components.material = components.renderer ? &components.renderer->material : nullptr;
    components.button = o.getComponent<platform::Selectable>();
    components.camera = o.getComponent<platform::Camera>();
}

// An override in a derived class has to call this one, or the cached pointers stay null.
void Base::onInstantiate() {
    CacheComponents();
}

}  // namespace Kestrow
