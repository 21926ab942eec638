#pragma once

#include "framework/Node.h"

namespace platform {
class Object;
}

namespace Kestrow::Entities {
class Text;
}

namespace Kestrow::Application::Misc {
class KsDiamondItem;
}

namespace Kestrow::Application::Ui {
class UiButton;
}

namespace Kestrow::Application {

class DiamondShopBiz;

// One row of the gold shop: the gold an offer pays, its span of profit, and its diamond button
// (the first offer: a video button while its free gold is unused).
class DisplayBuyGoldItem : public Node {
public:
    Misc::KsDiamondItem* item = nullptr;
    Entities::Text* txtOutput = nullptr;
    Entities::Text* txtSpan = nullptr;
    Entities::Text* txtPrice = nullptr;
    Ui::UiButton* btnBuy = nullptr;   // diamonds
    Ui::UiButton* btnFree = nullptr;  // video
    DiamondShopBiz* biz = nullptr;

    static DisplayBuyGoldItem* build(platform::Object* parent, int index, float y);

    void SetItem(Misc::KsDiamondItem* item, DiamondShopBiz* biz);
    void OnBuy();
    void OnVideo();
    bool InVideo() const { return inVideo_; }

private:
    void Fly();
    bool inVideo_ = false;
};

}  // namespace Kestrow::Application
