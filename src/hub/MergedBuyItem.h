#pragma once

#include <string>

#include "framework/entities/Button.h"

namespace platform {
class Object;
}

namespace Kestrow::Entities {
class Text;
}

namespace Kestrow::Application::Misc {
class KsBall;
}

namespace Kestrow::Application {

class MergedController;

// The main buy button: sells the recommended ball for gold. Looks ready while the gold covers
// the discounted price and greys out (and ignores taps) while it does not.
class MergedBuyItem : public Entities::Button {
public:
    Node* ball = nullptr;        // the ball's picture
    Node* nodeLack = nullptr;    // look while the gold is short
    Node* nodeNormal = nullptr;  // look while the gold covers the price
    Entities::Text* txtCost = nullptr;
    MergedController* controller = nullptr;
    Misc::KsBall* item = nullptr;
    double price = 0;

    // A button of `size` at `position` (parent's centre anchor).
    static MergedBuyItem* build(platform::Object* parent, float x, float y, float width, float height);

    ~MergedBuyItem() override { OnDestroy(); }

    void SetItem(Misc::KsBall* ball);
    void Refresh();
    void OnPointerClick() override;
    bool Affordable() const { return affordable_; }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void Update() override;

private:
    int goldToken_ = 0;
    bool affordable_ = false;
    bool lookSet_ = false;
    double shownPrice_ = -1;
    std::string shownSkin_;
};

}  // namespace Kestrow::Application
