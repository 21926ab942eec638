// Renders the demo scene or the gallery in a window or offscreen, optionally saving a PNG.
//   render_demo [--scene Demo|Gallery] [--frames N] [--screenshot FILE] [--offscreen] [--width W --height H]
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "../bench/render_demo_content.h"
#include "content/gallery/GalleryController.h"
#include "content/gallery/GalleryScene.h"
#include "platform/Engine.h"
#include "platform/gl/GlRenderer.h"
#include "platform/gl/OffscreenContext.h"
#include "platform/window/Window.h"

int main(int argc, char** argv) {
    std::string scene = "Demo", screenshot;
    int frames = 0, width = 1080, height = 1920, page = 0;
    bool offscreen = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the value after an option and advances i past it, so the loop does not read the
        // value as an option; gives an empty string when the option is the last argument.
        auto next = [&] { return i + 1 < argc ? std::string(argv[++i]) : std::string(); };
        if (a == "--scene")
            scene = next();
        else if (a == "--frames")
            frames = std::stoi(next());
        else if (a == "--screenshot")
            screenshot = next();
        else if (a == "--offscreen")
            offscreen = true;
        else if (a == "--width")
            width = std::stoi(next());
        else if (a == "--height")
            height = std::stoi(next());
        else if (a == "--page")
            page = std::stoi(next());
        else if (a == "--help" || a == "-h") {
            std::printf("usage: %s [--scene Demo|Gallery] [--frames N] [--screenshot FILE] [--offscreen] "
                        "[--width W --height H] [--page P]\n",
                        argv[0]);
            return 0;
        } else {
            std::fprintf(stderr, "%s: unknown option %s\n", argv[0], a.c_str());
            return 2;
        }
    }
    // The picture is saved when the frame number equals frames, which a count of 0 would never
    // match.
    if (!screenshot.empty() && frames == 0) frames = 3;

    platform::Engine engine;
    demo::registerResources(engine.resources());
    engine.scenes().registerScene("Demo", demo::buildDemo);
    content::registerGalleryScene(engine, 0);

    // Just one of the two is created, depending on --offscreen.
    std::unique_ptr<platform::OffscreenContext> ctx;
    std::unique_ptr<platform::Window> window;
    if (offscreen) {
        ctx = std::make_unique<platform::OffscreenContext>(width, height);
        if (!ctx->ok()) return 1;
        // No window exists on this path to tell the engine its size, so it is set by hand.
        engine.setScreenSize(width, height);
    } else {
        platform::Window::Config wc;
        wc.width = width;
        wc.height = height;
        window = std::make_unique<platform::Window>(engine, wc);
        if (!window->ok()) return 1;
    }
    // GL calls need a current context, so the renderer is made only after the window or offscreen
    // context has succeeded.
    auto renderer = std::make_unique<platform::GlRenderer>(engine);
    // Ownership moves to the engine on the next line; this plain pointer stays for the screenshot
    // and the draw call count.
    platform::GlRenderer* gl = renderer.get();
    engine.setRenderer(std::move(renderer));
    engine.scenes().load(scene);
    engine.frame(1.0f / 60.0f);  // the load happens at the end of this frame
    // Each step gets a frame of its own, so the controller's change is processed before the next
    // one. Where no GalleryCanvas is found, only the frames run.
    for (int p = 0; p < page; ++p) {
        if (auto* root = engine.find("GalleryCanvas"))
            if (auto* c = root->getComponent<content::GalleryController>()) c->next();
        engine.frame(1.0f / 60.0f);
    }
    // Frame numbers start at 1 here, so f == frames is the last frame asked for, and the count
    // printed belongs to the frame just saved.
    auto after = [&](int f) {
        if (f == frames && !screenshot.empty()) {
            gl->saveScreenshot(screenshot);
            std::printf("draw calls %d\n", gl->drawCalls());
        }
    };
    if (offscreen) {
        // Draws at least one frame even when no count was given.
        for (int f = 1; f <= std::max(1, frames); ++f) {
            engine.frame(1.0f / 60.0f);
            after(f);
        }
    } else {
        window->run(frames, after);
    }
    return 0;
}
