/*
 * Sets the button's caption through its text node; an icon button, having no label, ignores the
 * call.
 */
#include "application/ui/UiButton.h"

#include "framework/entities/Text.h"
#include "platform/ui/Label.h"

namespace Kestrow::Application::Ui {

void UiButton::SetLabel(std::string_view text) {
    if (!label) return;
    if (label->components.text && label->components.text->text == text) return;
    label->SetText(text);
}

}  // namespace Kestrow::Application::Ui
