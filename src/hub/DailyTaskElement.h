#pragma once

#include "framework/Node.h"

namespace Kestrow::Entities {
class Text;
}

namespace Kestrow::Application {

namespace Misc {
class KsDailyTask;
}
namespace Ui {
class UiButton;
class UiProgressBar;
}  // namespace Ui

class DailyTask;

// One row of the task popup: icon, name, goal, progress and the reward with its claim button.
class DailyTaskElement : public Node {
public:
    // Row size in reference pixels; rows sit 240 apart.
    static constexpr float kWidth = 880.0f;
    static constexpr float kHeight = 220.0f;

    Entities::Text* txtName = nullptr;
    Entities::Text* txtDesc = nullptr;
    Entities::Text* txtProgress = nullptr;
    Ui::UiButton* btnGet = nullptr;
    Node* nodeCoin = nullptr;
    Node* nodeDiamond = nullptr;
    Entities::Text* txtGold = nullptr;
    Entities::Text* txtGet = nullptr;     // the claim button's label
    Node* nodeUnopen = nullptr;           // shown while the row cannot be claimed
    Entities::Text* txtUnopen = nullptr;  // its label: "RECEIVE", or "RECEIVED" once claimed
    Ui::UiProgressBar* progress = nullptr;
    Node* icon = nullptr;
    Misc::KsDailyTask* item = nullptr;
    DailyTask* popup = nullptr;

    // A hidden row under `parent`.
    static DailyTaskElement* build(platform::Object* parent, DailyTask* popup);

    void SetItem(Misc::KsDailyTask* task);
    Misc::KsDailyTask* GetItem() const { return item; }
    void OnUpdateData();
    // The claim button.
    void OnDiamond();
};

}  // namespace Kestrow::Application
