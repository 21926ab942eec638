#pragma once

#include <array>

#include "framework/Node.h"
#include "platform/math/Vec2.h"

namespace platform {
class Object;
}

namespace Kestrow::Application {

class ParkingManager;
namespace Ui {
class UiCurrencyPill;
}

// The running rains on the hub screen: a pill for the gold rain (a coin) and one for the speed
// rain (a bolt), each with "x2" and the time left, shown only while its rain runs. The text is
// rewritten once a second.
class RainTimer : public Node {
public:
    ParkingManager* parkingMgr = nullptr;
    Ui::UiCurrencyPill* gold = nullptr;
    Ui::UiCurrencyPill* speed = nullptr;
    platform::Vec2 centre{};
    float gap = 0;  // between the pills' centres when both run

    // The pills around `centre` under `parent`, each of `size`.
    static RainTimer* build(platform::Object* parent, platform::Vec2 centre, platform::Vec2 size, float gap);

    // "x2 m:ss" of `seconds` left (rounded up) into `buf` (16 chars at least).
    static void Format(float seconds, char* buf, int size);

protected:
    void Update() override;

private:
    int shownGold_ = -1, shownSpeed_ = -1;
};

}  // namespace Kestrow::Application
