#pragma once

namespace Kestrow::Application {

class ParkingManager;

// What the flying buff and the hamster lead to.
class FlyBuffBiz {
public:
    enum class BuffType : int {
        None = 0,
        AddDiamond = 1,
        BoosterBuff = 2,
        GoldBuff = 3,
        AddGoldVideo = 4,
        AddGold = 5,
        BigBall = 6,
    };

    ParkingManager* oo = nullptr;
    BuffType curBuffType = BuffType::None;

    void InitData(ParkingManager* manager);
    void OpenFlyBuff();
    void OpenOnHamster();
    void ChangeState(BuffType type);
    // The hamster's draw: r uniform in 0..100.
    static BuffType HamsterOutcome(int r);
};

}  // namespace Kestrow::Application
