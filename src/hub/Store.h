#pragma once

#include <vector>

#include "hub/screen/MergedScreen.h"
#include "platform/math/Color.h"

namespace platform {
class Object;
class ScrollRect;
}  // namespace platform

namespace Kestrow::Entities {
class Text;
}

namespace Kestrow::Application {

class DisplayStoreBall;
class DisplayStoreBooster;
namespace Ui {
class UiButton;
}

// The hub's store: a tab of every ball level (bought for gold, diamonds or a video) and a tab
// of the permanent boosters (bought for diamonds). Closing returns to the previous root state.
class Store : public MergedScreen {
public:
    static constexpr const char* spTabNor = "UI/tab_normal";
    static constexpr const char* spTabSel = "UI/tab_selected";
    // The unselected tab's caption.
    static constexpr platform::Color tabIdle{0.286f, 0.914f, 0.33f, 1.0f};

    struct Buttons {
        Ui::UiButton* section1 = nullptr;
        Ui::UiButton* section2 = nullptr;
        Ui::UiButton* close = nullptr;
    };
    struct Texts {
        Entities::Text* tab1 = nullptr;
        Entities::Text* tab2 = nullptr;
    };
    Buttons buttons;
    Texts texts;
    Node* section1 = nullptr;  // the scroll views
    Node* section2 = nullptr;
    platform::Object* sectionContent1 = nullptr;
    platform::Object* sectionContent2 = nullptr;
    platform::ScrollRect* scroll1 = nullptr;
    platform::ScrollRect* scroll2 = nullptr;
    Node* nodeTabBg1 = nullptr;
    Node* nodeTabBg2 = nullptr;
    std::vector<DisplayStoreBall*> elements;
    std::vector<DisplayStoreBooster*> boosters;
    bool hasInit = false;

    static Store* build(platform::Object* canvas);

    void OnContent();
    void OnUpdateData();
    void OnSection1();
    void OnSection2();
    void UpdateBoosterLst();
    void OnClose();

protected:
    void OnCreate() override;
    void OnShowing() override;
};

}  // namespace Kestrow::Application
