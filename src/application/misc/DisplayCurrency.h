#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "framework/Node.h"

namespace platform {
class AudioSource;
class Object;
}  // namespace platform

namespace Kestrow {
class Pool;
namespace Entities {
class Text;
}
}  // namespace Kestrow

namespace Kestrow::Application {
class PersistData;
}

namespace Kestrow::Application::Misc {

// The hub's top bar: player level with its experience bar, gold with the gold earned per second,
// and diamonds. Follows the saved record's change events while it is shown, and plays the coin
// shower of gold rewards.
class DisplayCurrency : public Node {
public:
    static constexpr const char* kPulse = "currency.pulse";

    Node* nodeDiamond = nullptr;
    Entities::Text* txtDiamond = nullptr;
    Node* nodeGold = nullptr;
    Entities::Text* txtGold = nullptr;
    Entities::Text* txtProfit = nullptr;
    Node* nodeLv = nullptr;
    Entities::Text* txtLv = nullptr;
    Node* nodeLvProgress = nullptr;  // the experience bar's filled image
    Node* nodeEff = nullptr;         // the layer the flying coins cross
    Node* nodeBigBall = nullptr;
    Pool* poolImgGold = nullptr;
    Pool* poolImgDiamond = nullptr;
    platform::AudioSource* audioCoinIn = nullptr;
    float goldH = 0.0f;  // height of the gold counter above the screen's centre line

    ~DisplayCurrency() override;

    void OnCreate() override;
    void OnDestroy() override;
    virtual void OnGoldChange();
    virtual void OnDiamondChange();
    virtual void OnExpChange();
    virtual void ShowMerge();
    virtual void HideMerge();
    // A shower of 30 to 70 coins from (x, y, z) in nodeEff; action runs once, after the last one
    // has arrived (or at once when there is nowhere to show them).
    virtual void ShowAddGoldBuff(Node* rootnode, float x, float y, float z, std::function<void()> action);

    // The experience bar's fill for exp inside a level of maxExp.
    static float ExpFill(int exp, int maxExp);
    // Coins still flying.
    int FlyingCoins() const { return acNum; }

    // Lays the bar out along the top of a canvas; the display starts hidden (Create(true) shows it).
    static DisplayCurrency* Build(platform::Object* parent);

private:
    struct Shower {
        int coins = 0;
        uint32_t generation = 0;
        std::function<void()> action;
    };

    void subscribe();
    void unsubscribe();
    void fillGold();
    void fillProfit();
    void fillDiamond();
    void fillExp();
    void pulse(Node* label, float scale);
    void coinArrived(Node* coin, size_t shower, uint32_t generation);
    void finishShowers();
    PersistData* dao() const;

    int acNum = 0;
    int goldToken_ = 0;
    int diamondToken_ = 0;
    int expToken_ = 0;
    std::vector<Shower> showers_;
    std::vector<Node*> flying_;
};

}  // namespace Kestrow::Application::Misc
