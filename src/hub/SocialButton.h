#pragma once

#include <string>

#include "application/ui/UiButton.h"
#include "application/ui/UiDescriptions.h"

namespace Kestrow::Application {

class MergedController;

// A button to the game's social page whose first tap ever (per preference key) also gives 50
// diamonds; a "new" badge invites that tap.
class SocialButton : public Ui::UiButton {
public:
    static constexpr int kGift = 50;

    MergedController* controller = nullptr;
    Node* background = nullptr;  // the "new" badge
    std::string index;           // the preference key that remembers the first tap

    static SocialButton* build(platform::Object* parent, const Ui::ButtonDesc& desc, std::string key);

    void OnPointerClick() override;
    bool Rewarded() const;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    bool badgeShown_ = false;
};

}  // namespace Kestrow::Application
