/*
 * Holds the page list and the state of the gallery component: which page is up, how long it has
 * been up and the object tree that shows it. Clicks and the frame counter both move on through
 * next.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"

namespace platform {
class Object;
}

namespace content {

// Builds and turns the pages of the gallery.
class GalleryController : public platform::Component {
public:
    enum class Kind { Balls, Mesh, Image, Sprite, Languages };
    struct Page {
        Kind kind;
        std::string title;
        std::vector<std::string> paths;
    };

    // Zero or less leaves turning to taps alone.
    int autoAdvanceFrames = 0;
    int firstPage = 0;  // page shown first (wraps)

    void onStart() override;
    void onUpdate() override;
    uint32_t pointerHandlers() const override { return platform::kPointerClick; }
    void onPointerClick(platform::PointerEvent&) override { next(); }

    void next();
    int pageIndex() const { return page_; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    // No range check: i must be in [0, pageCount()).
    const Page& page(int i) const { return pages_[static_cast<size_t>(i)]; }

private:
    void show(int index);

    std::vector<Page> pages_;
    int page_ = 0;
    int framesOnPage_ = 0;
    // Root of the page on screen; null until the first show.
    platform::Object* content_ = nullptr;
};

}  // namespace content
