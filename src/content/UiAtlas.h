#pragma once

#include <string>
#include <vector>

#include "platform/assets/ImageData.h"

namespace content {

// The UI sprite sheets: rounded panels and buttons with nine-slice borders, icons, bars, badges,
// cards, wheel parts, hub pictures and task icons, packed into two 1024 x 1024 atlases. The layout
// is computed without painting, so sprites can be registered before the atlas is made.
class UiAtlas {
public:
    static constexpr int kSize = 1024;
    static constexpr int kPad = 2;  // transparent gutter against filtering bleed

    struct Entry {
        std::string path;     // sprite path ("UI/coin", "Tasks/task-1", ...)
        std::string texture;  // "UI/atlas" or "UI/atlas2"
        int x = 0, y = 0, width = 0, height = 0;
        int borderLeft = 0, borderRight = 0, borderTop = 0, borderBottom = 0;
    };

    static const std::vector<Entry>& layout();
    static platform::ImageData paint(const std::string& texture);
    static const char* const kTextures[2];
};

}  // namespace content
