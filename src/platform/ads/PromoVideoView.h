#pragma once

#include <string>

namespace platform {

// Events of the promotional video view, called on the ad network's own thread.
class PromoVideoListener {
public:
    virtual ~PromoVideoListener() = default;
    virtual void onPromoLoaded() {}
    virtual void onPromoClicked() {}
    virtual void onPromoError(const std::string& /*message*/) {}
};

// A small promotional view drawn over the game. Positions are screen pixels, origin top-left,
// y down (the view's top-left corner). Main thread only.
class PromoVideoView {
public:
    virtual ~PromoVideoView() = default;
    virtual void setListener(PromoVideoListener* listener) = 0;
    virtual void load() = 0;
    virtual void setPosition(int x, int y) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual bool isReadyToShow() const = 0;
    virtual bool isShown() const = 0;
};

}  // namespace platform
