#pragma once

#include "hub/HubPopup.h"

namespace Kestrow::Application {

// The popup that sells a rain: free the first time, then for 50 diamonds or a video. The gold
// and speed rains differ only in the numbers below.
class RainBuffLayer : public HubPopup {
public:
    static constexpr int kDiamondPrice = 50;

    struct Texts {
        Entities::Text* txtTime = nullptr;
    };
    struct Buttons {
        Entities::Button* btnFree = nullptr;
        Entities::Button* btnDiamond = nullptr;
        Entities::Button* btnAd = nullptr;
    };
    Texts texts;
    Buttons buttons;
    Node* progress = nullptr;

    void UseFree();
    void UseDiamond();
    void UseVideo();

    // "m:s:hh" of the time left, as the timer shows it; buf holds at least 24 chars.
    static void FormatTime(float t, char* buf, int size);

protected:
    // `icon` pictures the rain, `desc` (a translation key) says what it does.
    void Build(platform::Engine& engine, std::string_view title, const char* icon, std::string_view desc);
    void OnOpened() override;
    void Update() override;

    virtual float BuffSeconds() const = 0;
    virtual float BarSeconds() const = 0;
    virtual float TimeLeft() const = 0;
    virtual int UseCount() const = 0;
    virtual void Use(float seconds) = 0;
    virtual int VideoType() const = 0;
    virtual void OnVideoUsed() {}

private:
    void ShowButtons();
    int shownKey_ = -2;
    platform::Object* bar_ = nullptr;  // with the time: shown only while a rain runs
    bool inVideo_ = false;
};

}  // namespace Kestrow::Application
