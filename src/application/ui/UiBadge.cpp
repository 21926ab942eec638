/*
 * Turns a count into what the dot shows: 0 hides it, -1 leaves the label blank, 100 reads "99+",
 * and anything below -1 counts as 0. An unchanged count returns at once.
 */
#include "application/ui/UiBadge.h"

#include <string>

#include "framework/entities/Text.h"
#include "platform/Object.h"

namespace Kestrow::Application::Ui {

void UiBadge::SetCount(int count) {
    if (count < -1) count = 0;
    if (count == count_) return;
    count_ = count;
    if (count == 0) {
        Destroy(false);
        return;
    }
    Create(false);
    if (!label) return;
    if (count == -1) {
        label->SetText("");
    } else if (count > kMaxShown) {
        label->SetText(std::to_string(kMaxShown) + "+");
    } else {
        label->SetText(std::to_string(count));
    }
}

}  // namespace Kestrow::Application::Ui
