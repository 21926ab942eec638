#pragma once

#include <vector>

#include "framework/screens/Screen.h"
#include "run/screens/DisplayStoreElement.h"

namespace platform {
class Object;
}

namespace Kestrow::Application {
class Item;
namespace Ui {
class UiButton;
class UiCurrencyPill;
}  // namespace Ui
}  // namespace Kestrow::Application

namespace Kestrow::Application::Screens {

// The run's collection: the store cards the scene lays out, each unlocked by its own condition,
// with the diamonds that pay for them.
class Collection : public Kestrow::Screens::Screen {
public:
    ~Collection() override { OnDestroy(); }  // a scene change skips OnDestroy: drop the handler
    Node* background = nullptr;
    Node* rootNode = nullptr;
    Ui::UiButton* close = nullptr;
    Ui::UiCurrencyPill* currency = nullptr;
    std::vector<DisplayStoreElement*> cards;
    DisplayStoreElement::Links links;

    // One card per item, in rows of `columns`.
    static Collection* build(platform::Object* canvas, const std::vector<Item>& items, int columns);

    bool CustomShow() override;
    bool CustomHide() override;
    void OnClose();
    bool IsOpen() const { return states.create && !hiding_; }
    // The cards and the diamonds, from the stored state.
    void OnUpdateData();
    void ShowDiamonds();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    bool hiding_ = false;
    int token_ = 0;
};

}  // namespace Kestrow::Application::Screens
