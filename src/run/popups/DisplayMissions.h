#pragma once

#include "platform/math/Vec2.h"
#include "run/Entity.h"

namespace Kestrow::Entities {
class Button;
class Text;
}  // namespace Kestrow::Entities

namespace Kestrow::Application {

class ConMissions;
class DisplayMissionsProgress;

// The current mission's panel: number, goal and progress. Refreshes itself each time it is
// shown; the skip button (when built) skips the mission after a rewarded video, and gives its
// place to a "COMPLETE!" mark once the mission is met (its reward comes, nothing is left to skip).
class DisplayMissions : public Entity {
public:
    struct Buttons {
        Kestrow::Entities::Button* skip = nullptr;
    };
    struct Texts {
        Kestrow::Entities::Text* title = nullptr;  // "MISSION ^1"
        Kestrow::Entities::Text* description = nullptr;
        Kestrow::Entities::Text* complete = nullptr;  // in the skip button's place once it is met
    };
    Buttons buttons;
    Texts texts;
    DisplayMissionsProgress* progress = nullptr;
    ConMissions* missions = nullptr;

    static DisplayMissions* build(platform::Object* parent, const char* name, platform::Vec2 position,
                                  ConMissions* missions, bool withSkip);

    void OnCreate() override;
    void OnSkip();

private:
    bool inVideo_ = false;
};

}  // namespace Kestrow::Application
