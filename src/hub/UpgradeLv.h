/*
 * Declares a popup that keeps its own copy of one level's reward, next to the nodes that display
 * it and the flags that limit it to one payout.
 */
#pragma once

#include "application/misc/KsLevelData.h"
#include "hub/HubPopup.h"

namespace Kestrow::Application {

// The reward of a new player level; the video doubles it.
class UpgradeLv : public HubPopup {
public:
    struct Texts {
        Entities::Text* txtLv = nullptr;
        Entities::Text* gold = nullptr;
        Entities::Text* diamond = nullptr;
    };
    struct Buttons {
        Entities::Button* btnFree = nullptr;  // the video
        Entities::Button* btnCollect = nullptr;
    };
    Misc::KsLevelData levelData;
    Texts texts;
    Buttons buttons;
    Node* nodeGold = nullptr;
    Node* nodeDiamond = nullptr;
    Node* nodePlant = nullptr;
    Node* nodeLight = nullptr;

    static UpgradeLv* build(platform::Engine& engine, platform::Object* parent);

    // Hides the base Show() by name, so a caller holding an UpgradeLv has to supply the level
    // data.
    void Show(const Misc::KsLevelData& lv);
    void Collect();
    void Video();

protected:
    void OnOpened() override;

private:
    // times is 1 from Collect and 2 from Video.
    void Grant(int times);
    bool hasClick_ = false;
    bool inVideo_ = false;
};

}  // namespace Kestrow::Application
