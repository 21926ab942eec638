/*
 * Chooses what the flying buff and the hamster lead to and opens the matching popup through the
 * manager. OpenOnHamster draws a number, HamsterOutcome maps it to a kind and ChangeState acts on
 * it; OpenFlyBuff skips the draw and goes straight to the gold buff.
 */
#include "hub/FlyBuffBiz.h"

#include "application/GameDataModel.h"
#include "framework/Math.h"
#include "hub/HubPopups.h"
#include "hub/ParkingManager.h"

namespace Kestrow::Application {

void FlyBuffBiz::InitData(ParkingManager* manager) {
    oo = manager;
    curBuffType = BuffType::None;
}

void FlyBuffBiz::OpenFlyBuff() {
    curBuffType = BuffType::GoldBuff;
    if (oo && oo->popups) oo->popups->ShowGoldBuff();
}

// Of the 101 values from 0 to 100, 5 give the big ball, 15 diamonds, 60 (20 to 79) video gold and
// 21 free gold.
FlyBuffBiz::BuffType FlyBuffBiz::HamsterOutcome(int r) {
    if (r < 5) return BuffType::BigBall;
    if (r < 20) return BuffType::AddDiamond;
    if (r <= 79) return BuffType::AddGoldVideo;
    return BuffType::AddGold;
}

void FlyBuffBiz::OpenOnHamster() {
    ChangeState(HamsterOutcome(Math::Random(0, 100)));
}

void FlyBuffBiz::ChangeState(BuffType type) {
    curBuffType = type;
    if (!oo || !oo->popups || !oo->data) return;
    HubPopups& p = *oo->popups;
    const double profit = oo->Data().profitPerSecond;
    switch (type) {
        case BuffType::AddDiamond:
            p.ShowDiamondGift(100);
            break;
        case BuffType::BoosterBuff:
            p.ShowBooster();
            break;
        case BuffType::AddGoldVideo:
            p.ShowVideoGold(profit * Math::Random(100, 300));
            break;
        case BuffType::AddGold:
            p.ShowFreeGold(profit * Math::Random(60, 90));
            break;
        case BuffType::BigBall:
            // Without an empty place nothing opens. The flag is set before the offer shows, and
            // GetBigBall::OnHide clears it.
            if (oo->GetEmptyPlace()) {
                oo->inUpdateBoxAd = true;
                oo->ShowGetBigBall();
            }
            break;
        case BuffType::None:
        case BuffType::GoldBuff:
            p.ShowGoldBuff();
            break;
    }
}

}  // namespace Kestrow::Application
