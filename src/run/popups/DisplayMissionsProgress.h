#pragma once

#include "platform/math/Vec2.h"
#include "run/Entity.h"

namespace Kestrow::Entities {
class Text;
}

namespace Kestrow::Application {

// The current mission's progress bar: shows the banked progress at once, then after 0.5 s fills
// and counts up over 1 s to include the last game.
class DisplayMissionsProgress : public Entity {
public:
    static constexpr double kWait = 0.5;
    static constexpr double kCount = 1.0;

    Kestrow::Entities::Text* text = nullptr;  // "^1/^2"
    Node* background = nullptr;
    Node* foreground = nullptr;  // the filled image

    static DisplayMissionsProgress* build(platform::Object* parent, const char* name, platform::Vec2 position,
                                          platform::Vec2 size);

    void OnCreate() override;
    void Update() override;
    // The number shown now (whole, the count truncated).
    int Shown() const { return shown_; }

private:
    void show(int value);
    void setFill(float fill);
    int from_ = 0;
    int to_ = 0;
    int complete_ = 0;
    int shown_ = -1;
    double clock_ = -1.0;  // seconds since creation; negative when idle
};

}  // namespace Kestrow::Application
