#pragma once

#include <string>
#include <vector>

#include "platform/assets/ImageData.h"

namespace content {

// The UI sprite sheets: rounded panels and buttons with nine-slice borders, icons, bars, badges,
// cards, wheel parts, hub pictures and task icons, packed into two atlases 1024 wide and as tall
// as their shelves (about 650 rows each, not 1024: 3 MB less on the GPU). The layout is computed
// without painting, so sprites can be registered before the atlas is made.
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
    // Rows of an atlas: its lowest shelf and gutter, rounded up to 8.
    static int height(const std::string& texture);
    static platform::ImageData paint(const std::string& texture);
    static const char* const kTextures[2];
};

}  // namespace content
