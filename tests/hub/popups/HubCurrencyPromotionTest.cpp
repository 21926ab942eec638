#include "application/ui/CurrencyPromotion.h"
#include "hub/screen/HubSceneFixture.h"

using namespace Kestrow::Application;
using hub_screen_test::HubScene;

// The diamond popup in the hub holds the board while it plays, pays once, saves, and lets go.
TEST_F(HubScene, TheDiamondPopupPaysOnceAndFreesTheBoard) {
    Load();
    CurrencyPromotion* p = hub()->popups.currency.promotion;
    ASSERT_NE(p, nullptr);
    const int before = data().diamond;
    int finished = 0;
    p->Show(50, {}, [&] { ++finished; });
    EXPECT_EQ(mgr()->popLayerNum, 1);
    dragBall(0, 1);
    EXPECT_EQ(data().plantLvs[0], 1);  // the board is held
    game.seconds(3);
    EXPECT_FALSE(p->states.create);
    EXPECT_EQ(mgr()->popLayerNum, 0);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(data().diamond, before + 50);

    // A second gift asked for while one plays is paid too.
    p->Show(10, {});
    p->Show(20, {}, [&] { ++finished; });
    EXPECT_EQ(finished, 2);
    game.seconds(3);
    EXPECT_EQ(data().diamond, before + 80);
    EXPECT_EQ(mgr()->popLayerNum, 0);

    // Saved: the record on disk holds the diamonds.
    PersistData reread(game.dataFolder().string());
    reread.Load();
    EXPECT_EQ(reread.GameData.diamond, before + 80);
}
