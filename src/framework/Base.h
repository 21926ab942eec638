#pragma once

#include "platform/Component.h"

namespace platform {
class RectTransform;
class SpriteRenderer;
class MeshRenderer;
class Image;
class CanvasGroup;
class TrailRenderer;
class Label;
class Rigidbody;
class Renderer;
struct Material;
class Selectable;
class Camera;
}  // namespace platform

namespace Kestrow {

// The engine components of a node's object, looked up once when the object is instantiated.
// Any of them may be null.
struct Components {
    platform::RectTransform* rectTransform = nullptr;
    platform::SpriteRenderer* spriteRenderer = nullptr;
    platform::MeshRenderer* meshRenderer = nullptr;
    platform::Image* imageRenderer = nullptr;
    platform::CanvasGroup* canvasRenderer = nullptr;  // alpha of a UI subtree
    platform::TrailRenderer* trailRenderer = nullptr;
    platform::Label* text = nullptr;
    platform::Rigidbody* rigidBody = nullptr;
    platform::Renderer* renderer = nullptr;
    platform::Material* material = nullptr;
    platform::Selectable* button = nullptr;
    platform::Camera* camera = nullptr;
};

class Base : public platform::Component {
public:
    virtual Components& GetComponents() { return components; }
    // Looks the components up again (after components were added to the object).
    void CacheComponents();

    Components components;

protected:
    void onInstantiate() override;
};

}  // namespace Kestrow
