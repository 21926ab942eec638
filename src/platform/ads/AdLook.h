#pragma once

#include <string>
#include <vector>

namespace platform {

// Sprites the desktop ad network dresses its overlay, promotional view and rating dialog in; the
// program fills it from the game's content. Empty entries fall back to plain shapes.
struct AdLook {
    std::string panel;          // nine-slice panel
    std::string confirmButton;  // nine-slice button of the main action
    std::string cancelButton;   // nine-slice button of the other action
    std::string closeIcon;
    std::string progressBack;
    std::string progressFill;
    std::vector<std::string> pictures;  // shown in turn in the promotion
};

}  // namespace platform
