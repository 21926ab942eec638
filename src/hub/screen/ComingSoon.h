#pragma once

#include <functional>
#include <string>

#include "hub/screen/MergedPopup.h"

namespace platform {
class Object;
}

namespace Kestrow::Entities {
class Text;
}

namespace Kestrow::Application {

namespace Ui {
class UiButton;
}

// Stands in for the screens that are not in the game yet (wheel, store, skins, side menu,
// check-in, gold shop): their title and a line saying the feature is on its way.
class ComingSoon : public MergedPopup {
public:
    Entities::Text* title = nullptr;
    Entities::Text* desc = nullptr;
    Ui::UiButton* btnOk = nullptr;
    Ui::UiButton* btnClose = nullptr;
    // What the popup stands for (a translation key), shown in its title.
    std::string feature;

    static ComingSoon* build(platform::Object* canvas);

    // Opens for a feature; onClosed runs once the popup is gone.
    void Open(std::string featureKey, std::function<void()> onClosed = {});
    void OnClose();

private:
    std::function<void()> onClosed_;
};

}  // namespace Kestrow::Application
