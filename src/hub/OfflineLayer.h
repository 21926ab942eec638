#pragma once

#include "hub/HubPopup.h"

namespace Kestrow::Application {

// What the hub earned while the player was away: Collect pays it five times, the video 25 times.
class OfflineLayer : public HubPopup {
public:
    struct Texts {
        Entities::Text* desc = nullptr;
    };
    struct Buttons {
        Entities::Button* btnFree = nullptr;  // the video
        Entities::Button* btnCollect = nullptr;
    };
    double num = 0;
    bool hasClick = false;
    Texts texts;
    Buttons buttons;
    Node* nodeBadge = nullptr;
    Entities::Text* txtBadge = nullptr;

    static OfflineLayer* build(platform::Engine& engine, platform::Object* parent);

    void Show(double gold);
    void Collect();
    void Video();

protected:
    void OnOpened() override;

private:
    void Pay(double gold);
    bool inVideo_ = false;
};

}  // namespace Kestrow::Application
