#pragma once

#include "platform/math/Vec3.h"
#include "run/generators/Components.h"

namespace Kestrow {
class Node;
}

namespace Kestrow::Application::Entities {
class Plate;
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
    // The disks of one group; MIXED draws each disk's kind anew.
    enum class DiskKind { CIRCLE, DIAMOND, TRIANGLE, MIXED };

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
    // The kind of a group of disks at a level, for a draw r (0..100).
    static DiskKind DiskKindFor(int level, int r);

private:
    struct PlateRow;

    int level() const;
    int colorIndex() const;
    void ShiftX(float k);
    void CreateBackdrop();
    void CreateDecorations();
    void CreatePillars();
    void CreateScenery();
    void DrawDrop();
    void CreateChosen(int r);
    void CreateBegin();
    void CreatePlates();
    // In ENDLESS at a high score a plate row may give way to the long tunnel: true when it did.
    bool LongTunnelInstead();
    PlateRow DrawPlateRow();
    // Segment j of a row, `width` segments across, with what it carries.
    void LaySegment(const PlateRow& row, int j, int width);
    // A trampoline or a boost on a row's last segment.
    void DressLastSegment(Entities::Plate* plate, const PlateRow& row, int width);
    // Moves the head sideways by h after a row.
    void StepAside(float h);
    void CreateThinSlope();
    void CreateRoller();
    void CreateDisks();
    void CreateTunnel();
    void CreateCircle();
    void CreateTunnelLongLong();
    void CreateFinish();
    void GiveMoveSequence(Kestrow::Node* node, int dir, float time, int amp);
    Kestrow::Node* GemUnder(Kestrow::Node* parent, platform::Vec3 local, platform::Vec3 scale, bool tilt);
    // Pieces laid so far, capped: speeds grow with it.
    int M() const;
};

}  // namespace Kestrow::Application::Generators
