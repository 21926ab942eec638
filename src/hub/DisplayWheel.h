#pragma once

#include <functional>
#include <vector>

#include "framework/Node.h"
#include "platform/math/Vec2.h"

namespace platform {
class AudioSource;
}

namespace Kestrow::Application {

class DisplayWheelElement;
class WheelParticle;

// The six-segment wheel: a disc that turns ten times and a bit under a fixed pointer, ticking as
// each segment passes, then blinks the segment it stopped on.
class DisplayWheel : public Node {
public:
    // Reward kind of a segment; index i of the wheel holds kind i + 1.
    enum class Type : int {
        NONE = 0,
        Profit4H = 1,
        Speed2x = 2,
        Profit24 = 3,
        Booster5x = 4,
        Diamond = 5,
        Balls4 = 6
    };
    struct AudioSources {
        platform::AudioSource* action = nullptr;    // one tick, played as each segment passes
        platform::AudioSource* complete = nullptr;  // the stop
    };
    static constexpr const char* kAnimation = "animation";
    static constexpr double kSpinTime = 4.0;
    static constexpr float kRadius = 420.0f;

    AudioSources audioSources;
    Node* background = nullptr;  // the turning disc
    Node* nodeArrow = nullptr;
    Node* nodeSel = nullptr;  // highlight of the winning segment (on the disc)
    std::vector<DisplayWheelElement*> elements;
    std::vector<WheelParticle*> particles;

    static DisplayWheel* build(platform::Object* parent, platform::Vec2 position);

    // Spins to a segment chosen by the wheel's chances; action(type, parameter) when it is over.
    void OnAction(std::function<void(Type, int)> action);
    bool IsSpinning() const { return spinning_; }
    // The segment of the spin under way or the last one.
    int ChosenIndex() const { return index_; }
    // The labels of the two profit segments follow the hub's gold per second.
    void UpdateLabels(double profitPerSecond);

protected:
    void Update() override;

private:
    void OnStop(std::function<void(Type, int)> action);
    void Burst();
    bool spinning_ = false;
    int index_ = 0;
    float lastAngle_ = 0.0f;
    float turned_ = 0.0f;  // degrees turned this spin
    int ticks_ = 0;
};

}  // namespace Kestrow::Application
