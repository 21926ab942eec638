#pragma once

#include <vector>

#include "hub/screen/MergedScreen.h"
#include "platform/math/Color.h"

namespace platform {
class Object;
}

namespace Kestrow::Entities {
class Text;
}

namespace Kestrow::Application {

class DisplaySkin;
namespace Misc {
class KsBall;
}
class PageView;
namespace Ui {
class UiButton;
}

// The skins screen: a carousel of every ball, swiped one ball at a time (or stepped with the
// arrows); the select button makes the centre ball the one that rolls in the run.
class SkinLayer : public MergedScreen {
public:
    static constexpr int kMaxIndex = 49;  // the carousel holds at most fifty balls
    static constexpr platform::Color colorEnable = platform::Color::white();
    static constexpr platform::Color colorDisable{0.6f, 0.6f, 0.6f, 1.0f};

    struct Buttons {
        Ui::UiButton* sel = nullptr;
        Ui::UiButton* close = nullptr;
        Ui::UiButton* left = nullptr;
        Ui::UiButton* right = nullptr;
    };
    struct Texts {
        Entities::Text* sel = nullptr;
        Entities::Text* name = nullptr;
        Entities::Text* control = nullptr;
    };
    Buttons buttons;
    Texts texts;
    Node* section1 = nullptr;
    platform::Object* sectionContent1 = nullptr;  // the strip that scrolls
    Node* skinLight = nullptr;
    std::vector<DisplaySkin*> elements;
    PageView* rect = nullptr;
    DisplaySkin* curSkin = nullptr;
    int curIndex = 0;
    int lastIndex = 0;
    int tmpIndex = 0;
    float curX = 0;
    float halfWidth = 0;
    float beginX = 0;
    float singleWidth = 0;
    int curSelIndex = 0;
    bool hasInit = false;
    float dragBeginX = 0;
    float dragEndX = 0;
    bool inDrag = true;

    static SkinLayer* build(platform::Object* canvas);

    void OnContent();
    void OnUpdateData();
    // The strip moved: the ball under the centre grows and names itself.
    void OnVal();
    void OnDragBegin();
    void OnDragEnd();
    void OnSel();
    void OnClose();
    // One ball to the left (-1) or right (+1), as a short swipe would.
    void OnArrow(int step);

protected:
    void OnCreate() override;
    void OnShowing() override;
    void Update() override;

private:
    float StripX() const;
    void SetStripX(float x);
    int LastIndex() const;
    void RefreshSelectButton();

    const Misc::KsBall* shownBall_ = nullptr;  // the ball the texts show
    const Misc::KsBall* selButtonBall_ = nullptr;
    int selButtonLook_ = -1;
};

}  // namespace Kestrow::Application
