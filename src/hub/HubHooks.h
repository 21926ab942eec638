#pragma once

#include <functional>

namespace Kestrow::Application {

// Banner kinds the hub raises; values are those of the notification banners.
enum class HubNotice : int {
    NOTENOUGHGOLD = 7,
    NOTENOUGHDIAMOND = 8,
    NOEMPTYPLACE = 9,
    REMOVEERROR = 10,
};

// What the hub economy asks of the hub screen, the banners, the currency display and the
// daily tasks. Each member is optional; an empty one does nothing (isMergedState falls back to
// the root state, flyGold completes at once).
struct HubHooks {
    std::function<void(int type)> showNotification;
    std::function<bool()> isMergedState;
    // Currency display: flies gold to the counter, then calls done.
    std::function<void(std::function<void()> done)> flyGold;
    // Hub screen.
    std::function<void()> showGuideStep2, showGuideStep3, showGuideStep4, endGuide;
    std::function<void(bool shown)> guideHand;
    std::function<void()> showShopRedDot, showShopTip, showWheelButton, showSideGoldShopButton;
    std::function<void()> sendFlyBuff;
    std::function<void()> hideHamster;
    std::function<void(bool big)> bobRecycle;  // bin grows while a ball is held
    // Daily tasks.
    std::function<void(int level, int count)> taskGetBall;
    std::function<void()> taskMergedBall;
    std::function<void()> resetDailyTasks;
};

}  // namespace Kestrow::Application
