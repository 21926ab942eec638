/*
 * Sets the pill's amount through its text node; a pill without one ignores the call.
 */
#include "application/ui/UiCurrencyPill.h"

#include "framework/entities/Text.h"
#include "platform/ui/Label.h"

namespace Kestrow::Application::Ui {

void UiCurrencyPill::SetAmount(std::string_view text) {
    if (!amount) return;
    if (amount->components.text && amount->components.text->text == text) return;
    amount->SetText(text);
}

}  // namespace Kestrow::Application::Ui
