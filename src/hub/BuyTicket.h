#pragma once

#include "hub/screen/MergedPopup.h"

namespace platform {
class Object;
}

namespace Kestrow {
struct GameDataModel;
namespace Entities {
class Text;
}
}  // namespace Kestrow

namespace Kestrow::Application {

namespace Ui {
class UiButton;
}

// Out of endless tickets: one more for 50 diamonds or for a rewarded video. It never starts the
// run itself; the player taps the endless button again.
class BuyTicket : public MergedPopup {
public:
    static constexpr int kPrice = 50;
    static constexpr int kDailyTickets = 3;

    struct Buttons {
        Ui::UiButton* close = nullptr;
        Ui::UiButton* btnGet = nullptr;   // 50 diamonds
        Ui::UiButton* btnFree = nullptr;  // the video
    };
    struct Texts {
        Entities::Text* title = nullptr;
        Entities::Text* desc = nullptr;
    };
    Buttons buttons;
    Texts texts;
    // Told whenever the ticket count changed (the hub's endless button).
    std::function<void()> onTicketChange;

    static BuyTicket* build(platform::Object* canvas);

    // Once per local day the tickets are topped up to three (more stay as they are). Returns
    // true when the record changed (the caller saves).
    static bool DailyTopUp(GameDataModel& data, int64_t now);

    void OnGet();
    void OnVideo();
    void OnClose();
    void UpdateData() {}

private:
    void Grant();
    bool inVideo_ = false;
};

}  // namespace Kestrow::Application
