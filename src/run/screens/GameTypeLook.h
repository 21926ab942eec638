#pragma once

#include <initializer_list>
#include <string>

namespace Kestrow {
class Node;
}

namespace Kestrow::Application::Misc {

// The selected and deselected look the two game-type buttons share.
class GameTypeLook {
public:
    static constexpr const char* spSel = "UI/star";
    static constexpr const char* spUnSel = "UI/star_empty";

    // Arrows take the selected or plain sprite, texts turn white or grey.
    static void Apply(bool selected, std::initializer_list<Node*> arrows, std::initializer_list<Node*> texts);
};

}  // namespace Kestrow::Application::Misc
