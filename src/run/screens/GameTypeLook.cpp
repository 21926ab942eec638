/*
 * Gives the game choices one shared selected look: arrow sprites and text colours change together,
 * and nothing is remembered between calls.
 */
#include "run/screens/GameTypeLook.h"

#include "application/ui/UiStyle.h"
#include "framework/Node.h"
#include "framework/Node_Color.h"
#include "framework/Node_Misc.h"

namespace Kestrow::Application::Misc {

// Null entries are skipped, so callers can pass optional parts unchecked.
void GameTypeLook::Apply(bool selected, std::initializer_list<Node*> arrows,
                         std::initializer_list<Node*> texts) {
    for (Node* a : arrows) {
        if (a) Node_Misc::ChangeSprite(a, selected ? spSel : spUnSel);
    }
    for (Node* t : texts) {
        if (t) Node_Color::SetColor(t, selected ? Ui::UiStyle::white : Ui::UiStyle::grey);
    }
}

}  // namespace Kestrow::Application::Misc
