#pragma once

#include "platform/math/Vec3.h"
#include "run/generators/Components.h"

namespace Kestrow {
class Node;
}

namespace Kestrow::Application::Generators {

// The plate generator: lays the track piece by piece at its write head.
class Plate : public Components {
public:
    struct PlateSettings {
        bool active = true;
        int minSize = 1;
        int maxSize = 4;
        platform::Vec3 size{1, 1, 1};    // scale of one segment
        platform::Vec3 space{10, 0, 0};  // x: lateral half-width of the track; y, z: gap per repetition
    };
    struct DecorationSettings {
        bool active = true;
        int minCount = 1;
        int maxCount = 3;
        int space1 = 30;  // first lateral offset
        int space2 = 14;  // spacing
    };
    struct Settings {
        PlateSettings plate;
        DecorationSettings decoration;
    };

    // Piece kinds as the choice table names them, for tests and the bot.
    enum class Choice { TUNNEL, THIN, DISK, PLATE };

    Settings settings;
    int index = 0;
    int dropIndex = 0;
    bool decorations = false;
    float decorationsPosZ = 0.0f;
    bool drop = false;
    bool isLastThin = false;
    bool isLastTunnel = false;
    bool isNewPlant = false;
    int lv = 1;
    bool finish = false;
    bool isEndless = false;

    void Reset() override;
    void Create() override;

    // The choice table: which step a draw r (0..100) picks, given the flags before the step.
    static Choice Choose(bool isNewPlant, bool lastTunnel, bool lastThin, int level, int r);

private:
    int level() const;
    int colorIndex() const;
    void ShiftX(float k);
    void CreateBackdrop();
    void CreateDecorations();
    void CreateBegin();
    void CreatePlates();
    void CreateThinSlope();
    void CreateRoller();
    void CreateDisks();
    void CreateTunnel();
    void CreateCircle();
    void CreateTunnelLongLong();
    void CreateFinish();
    void GiveMoveSequence(Kestrow::Node* node, int dir, float time, int amp);
    Kestrow::Node* GemUnder(Kestrow::Node* parent, platform::Vec3 local, platform::Vec3 scale, bool tilt);
    int M() const { return index < 100 ? index : 100; }
};

}  // namespace Kestrow::Application::Generators
