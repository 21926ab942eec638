#pragma once

#include "framework/Node.h"

namespace platform {
class Object;
}

namespace Kestrow::Application {

namespace Misc {
class KsBall;
}
namespace Ui {
class UiBallView;
}

// One ball of the skins carousel: its 3D view (a silhouette while locked) and the mark of the
// ball in use.
class DisplaySkin : public Node {
public:
    Misc::KsBall* item = nullptr;
    Ui::UiBallView* nodeBall = nullptr;
    Node* nodeSel = nullptr;
    Node* nodeElement = nullptr;  // what scales: the view and its mark

    // The element "Skin<level>" at x in the strip, the ball `size` across at scale 1.
    static DisplaySkin* build(platform::Object* strip, int level, float x, float y, float size);

    void SetItem(Misc::KsBall* ball);
    void OnUpdateData();
    void OnSel();
    void OnUnSel();
    void SetBallScale(float sc);
    void BallScaleTo(float sc);
};

}  // namespace Kestrow::Application
