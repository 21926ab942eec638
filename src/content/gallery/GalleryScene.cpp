/*
 * Registers a builder that creates a camera and a canvas whose root object carries both the
 * tap-catching image and the gallery controller.
 */
#include "content/gallery/GalleryScene.h"

#include "content/gallery/GalleryController.h"
#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace content {

using namespace platform;

void registerGalleryScene(Engine& engine, int autoAdvanceFrames, int firstPage) {
    // Both settings are captured by value, so the builder does not depend on this call's
    // parameters still existing when the scene is built.
    engine.scenes().registerScene("Gallery", [autoAdvanceFrames, firstPage](Engine& e, Scene&) {
        Object* cam = e.createObject("Camera");
        cam->addComponent<Camera>().background = Color::hex(0xF8F9FA);
        Object* root = e.createObject("GalleryCanvas");
        root->addComponent<RectTransform>();
        root->addComponent<Canvas>();
        // A clear full-screen image takes the taps that turn the pages.
        auto& catcher = root->addComponent<Image>();
        catcher.color = Color::clear();
        auto& gallery = root->addComponent<GalleryController>();
        gallery.autoAdvanceFrames = autoAdvanceFrames;
        // May be negative or too large; the controller wraps it in onStart.
        gallery.firstPage = firstPage;
    });
}

}  // namespace content
