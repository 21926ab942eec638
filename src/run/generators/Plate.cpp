#include "run/generators/Plate.h"

#include "application/Controller.h"
#include "application/KsData.h"
#include "content/TrackMeshes.h"
#include "framework/Math.h"
#include "framework/Node_Position.h"
#include "framework/Node_Scale.h"
#include "framework/Pool.h"
#include "framework/Tweener_Misc.h"
#include "framework/Tweener_Move.h"
#include "platform/Object.h"
#include "platform/render/MeshRenderer.h"
#include "run/Elements.h"
#include "run/SlopeController.h"
#include "run/entities/Boost.h"
#include "run/entities/Disk.h"
#include "run/entities/FinishPlate.h"
#include "run/entities/Plate.h"
#include "run/entities/Slope.h"
#include "run/entities/Trampoline.h"

namespace Kestrow::Application::Generators {

using Kestrow::Math;
using platform::Vec3;

namespace {

// The rules of the track. Chances are percentages for Math::Probably; "index" counts the pieces
// laid since the start, so a rule "from index N" leaves the first stretch of every game calm.

// Choosing the next step.
struct ChoiceRow {
    int upTo;  // the highest draw (0..100) that picks this row
    Plate::Choice pick;
    int fromLevel = 0;  // below it the row lays plates instead
};
// A thin slope straight after another waits for level 10: two in a row are hard to steer.
constexpr int kThinAfterThinLevel = 10;
constexpr int kNewPlantLevel = 10;
// New plants (level 10 on, and the endless game) see fewer plates and more of everything else.
constexpr ChoiceRow kNewAfterTunnel[] = {{19, Plate::Choice::TUNNEL},
                                         {44, Plate::Choice::THIN},
                                         {59, Plate::Choice::DISK},
                                         {100, Plate::Choice::PLATE}};
constexpr ChoiceRow kNewAfterThin[] = {{34, Plate::Choice::TUNNEL},
                                       {49, Plate::Choice::THIN, kThinAfterThinLevel},
                                       {84, Plate::Choice::PLATE},
                                       {100, Plate::Choice::DISK}};
constexpr ChoiceRow kNewOtherwise[] = {{24, Plate::Choice::TUNNEL},
                                       {54, Plate::Choice::THIN},
                                       {59, Plate::Choice::DISK},
                                       {100, Plate::Choice::PLATE}};
// After a tunnel the early levels never lay a thin slope: the ball lands fast and off centre.
constexpr ChoiceRow kAfterTunnel[] = {
    {19, Plate::Choice::TUNNEL}, {84, Plate::Choice::PLATE}, {100, Plate::Choice::DISK}};
constexpr ChoiceRow kAfterThin[] = {{29, Plate::Choice::TUNNEL},
                                    {49, Plate::Choice::THIN, kThinAfterThinLevel},
                                    {84, Plate::Choice::PLATE},
                                    {100, Plate::Choice::DISK}};
constexpr ChoiceRow kOtherwise[] = {{24, Plate::Choice::TUNNEL},
                                    {54, Plate::Choice::THIN},
                                    {89, Plate::Choice::PLATE},
                                    {100, Plate::Choice::DISK}};

template <size_t N>
Plate::Choice pickRow(const ChoiceRow (&rows)[N], int level, int r) {
    for (const ChoiceRow& row : rows) {
        if (r > row.upTo) continue;
        return level >= row.fromLevel ? row.pick : Plate::Choice::PLATE;
    }
    return Plate::Choice::PLATE;
}

// Drops: past the first stretch, a step now and then falls far below the last, at least a few
// pieces apart so that two falls never follow each other.
constexpr int kDropFromIndex = 10;
constexpr int kDropChance = 10;
constexpr int kPiecesBetweenDrops = 10;
constexpr double kDropMin = 100, kDropMax = 300;

// The finish is laid this far before the level's distance, so the ball meets it at the distance;
// after it the head jumps far ahead, which tells the generator the level is complete.
constexpr float kFinishMargin = 50;
constexpr float kAfterFinishAdvance = 1200;
constexpr float kFinishDrop = 10;  // the finish sits a little below the last step
constexpr float kFinishPlateDrop = 500;
constexpr double kFinishSpeed = 5;  // the ball coasts over the finish plate

// The begin tunnel sets the ball on the track; its exit is where the first piece starts.
constexpr float kBeginDrop = 120, kBeginAdvance = 70;

// Plates. A plate row starts near the middle so that the ball, wherever it was, can reach it.
constexpr float kPlateMinX = -4.5f, kPlateMaxX = 5;
constexpr int kLongRowsFromIndex = 9;   // early rows are short (one or two segments)
constexpr int kShortRowMaxRepeats = 3;  // a two-segment row may come up to three times
constexpr int kFullWidth = 6;           // segments across; moving plates are 4 to 6
constexpr int kMovingFromIndex = 21, kMovingFromLevel = 10;
// Moving plates and disks grow commoner with the level.
int movingChance(int level) {
    return 3 * level + 10;
}
constexpr float kMoveTimeMin = 1, kMoveTimeMax = 2;  // seconds one way
constexpr int kMoveReachMin = 5, kMoveReachMax = 10;
constexpr int kGemRowsChance = 20;  // rows of gems on four-segment runs (always in ENDLESS)
constexpr int kGemRowsSegments = 4;
// A segment drops 10 and advances 12 (the plate's pitch), scaled by the plate settings.
constexpr float kSegmentDrop = 10, kSegmentAdvance = 12;
// Plates of longer rows push the ball on faster, and a little more the further the game goes.
struct PlateSpeed {
    double base;
    double perPiece;
};
constexpr PlateSpeed kPlateSpeeds[] = {{35, 0.3}, {45, 0.3}, {55, 0.2}, {60, 0.2}};
constexpr int kSpeedPieces = 100;    // pieces after which speeds stop growing
constexpr float kGemWorldScale = 2;  // gems keep this size whatever plate they sit on
constexpr float kGemLift = 0.5f;     // on the plate's top
constexpr float kGemRowSpacing = 4;
constexpr int kGemRowsOnLast = 2, kGemRowsOnOthers = 4;
constexpr float kGemRowJitter = 0.2f;
constexpr int kTrampolineChance = 40;
constexpr int kBoostChance = 50;
constexpr int kCentredTrampolineChance = 50;  // on moving plates the pad may sit mid-plate
constexpr int kSideStepChance = 50;
constexpr int kLoneGemChance = 50;
constexpr float kLoneGemMargin = 1.5f;  // from the plate's edges
constexpr float kLoneGemZ = 6;
// In ENDLESS past this score, a plate row may give way to the long tunnel of blocks.
constexpr int kLongTunnelScore = 1500;
constexpr int kLongTunnelChance = 30;

// Slopes, rollers and rings drop 1.2 for each unit they advance.
constexpr float kSlopeDrop = 1.2f;
constexpr int kThinSlopeFromLevel = 3;
constexpr int kRollerFromLevel = 5;  // or on new plants
constexpr int kRollerChance = 20;
constexpr int kSCurveFromLevel = 7;
constexpr int kStraightSlopeChance = 40;  // from level 7 the S curve is likelier
constexpr int kRingAfterSCurveChance = 30;
constexpr Vec3 kSCurveToRing{0, -96, 120};  // where a ring after an S curve starts
// Thin slopes narrow with the level, down to 60 % of their width.
float thinSlopeWidth(int level) {
    return Math::Max(0.6f, 1.02f - 0.02f * static_cast<float>(level));
}
constexpr float kSlopeShift = 4;  // sideways wander before a slope or roller

constexpr float kRollerMaxX = 11;
constexpr double kRollerSpeed = 55, kRollerSpeedPerPiece = 0.3;
constexpr float kRollerDrop = 100;

// Disks: one to five, smaller or larger; diamonds from level 4, triangles from 5, and from 7 a
// row may mix all three.
struct DiskRow {
    int upTo;  // the highest draw (0..100) that picks this kind
    Plate::DiskKind kind;
};
constexpr DiskRow kDisksFrom7[] = {{35, Plate::DiskKind::CIRCLE},
                                   {55, Plate::DiskKind::DIAMOND},
                                   {75, Plate::DiskKind::TRIANGLE},
                                   {100, Plate::DiskKind::MIXED}};
constexpr DiskRow kDisksFrom5[] = {
    {40, Plate::DiskKind::CIRCLE}, {70, Plate::DiskKind::TRIANGLE}, {100, Plate::DiskKind::DIAMOND}};
constexpr DiskRow kDisksAt4[] = {{60, Plate::DiskKind::CIRCLE}, {100, Plate::DiskKind::DIAMOND}};
constexpr DiskRow kMixedDisk[] = {
    {39, Plate::DiskKind::CIRCLE}, {69, Plate::DiskKind::DIAMOND}, {100, Plate::DiskKind::TRIANGLE}};

template <size_t N>
Plate::DiskKind pickDisk(const DiskRow (&rows)[N], int r) {
    for (const DiskRow& row : rows)
        if (r <= row.upTo) return row.kind;
    return rows[N - 1].kind;
}

constexpr int kDisksFromLevel = 2;
constexpr int kDisksMax = 5;
constexpr float kDiskShift = 3;
constexpr float kDiskScaleMin = 0.3f, kDiskScaleRange = 0.4f;
constexpr float kDiskDropPerLength = 3;  // disks fall steeply from one to the next
constexpr double kDiskSpeed = 55, kDiskSpeedPerPiece = 0.3;

// Tunnels: entered a little ahead, centred enough that the ball finds the mouth.
constexpr float kTunnelLead = 10;
constexpr float kTunnelShift = 5;
constexpr float kTunnelMaxX = 10;
constexpr int kTunnelGemsChance = 50;
constexpr int kTunnelGemsMax = 4;
constexpr int kTunnelGemSpan = 60;  // gems spread over this much of the tunnel
constexpr int kTunnelGemMaxX = 3;
constexpr float kTunnelGemDepth = 15;  // below the mouth, on the tunnel's floor line
constexpr float kTunnelGemTilt = 45;   // gems in a tunnel lie along its slope
constexpr float kTunnelDrop = 120, kTunnelAdvance = 75;

// The long tunnel: many gems and blocks on either side to steer between.
constexpr int kLongGemsMin = 3, kLongGemsMax = 8;
constexpr int kLongTunnelSpan = 280;
constexpr int kBlocksMin = 8, kBlocksMax = 18;
constexpr int kBlockRightChance = 50;
constexpr float kBlockRightMin = 1.6f, kBlockRightMax = 2.1f, kBlockLeftMin = -2.0f, kBlockLeftMax = -1.5f;
constexpr float kBlockDepth = 12;
constexpr float kBlockScale = 2;
constexpr float kLongTunnelDrop = 300, kLongTunnelAdvance = 300;

// Scenery rows either side of the track; theme 4 has its own scenery in columns.
constexpr int kSceneryTheme = 4;
constexpr int kBackdropRows = 9;  // already in place behind the start
constexpr float kBackdropFirstZ = 22;
constexpr float kDecorationRowSpacing = 28;
constexpr float kBackdropY = -50;
constexpr int kBackdropJitter = 15;
constexpr float kDecorationLift = 100;  // pillars rise from below the track
constexpr float kSceneryLead = 100;
constexpr int kSceneryNearMin = 40, kSceneryNearRange = 10;
constexpr int kSceneryColumnStep = 41, kSceneryColumnsEnd = 123;
constexpr float kSceneryRowDrop = 42, kSceneryRowSpacing = 45;

KsData* counter() {
    return Controller::instance ? Controller::instance->counter : nullptr;
}

Kestrow::Node* take(Kestrow::Pool* pool) {
    return pool ? pool->Create() : nullptr;
}

float lengOf(Kestrow::Node* node) {
    auto* piece = dynamic_cast<Entities::Piece*>(node);
    return piece ? piece->leng : 0.0f;
}

void setSpeed(Kestrow::Node* node, double speed) {
    if (auto* piece = dynamic_cast<Entities::Piece*>(node)) piece->SetSpeed(speed);
}

}  // namespace

// The draws that shape one row of plates, in the order they are made.
struct Plate::PlateRow {
    int segments = 1;
    int repeats = 1;
    bool moving = false;
    int dir = 0;
    float time = 0;
    int reach = 0;
    float sideStep = 0;  // of the track width, after the row
    bool gemRows = false;
};

int Plate::level() const {
    KsData* c = counter();
    return c ? c->values.level : 1;
}

int Plate::colorIndex() const {
    KsData* c = counter();
    return c ? c->values.colorIndex : 0;
}

Plate::Choice Plate::Choose(bool newPlant, bool lastTunnel, bool lastThin, int lvl, int r) {
    if (newPlant) {
        if (lastTunnel) return pickRow(kNewAfterTunnel, lvl, r);
        if (lastThin) return pickRow(kNewAfterThin, lvl, r);
        return pickRow(kNewOtherwise, lvl, r);
    }
    if (lastTunnel) return pickRow(kAfterTunnel, lvl, r);
    if (lastThin) return pickRow(kAfterThin, lvl, r);
    return pickRow(kOtherwise, lvl, r);
}

void Plate::Reset() {
    finish = false;
    index = 0;
    position = {};
    decorationsPosZ = 0.0f;
    isLastTunnel = false;
    drop = false;
    isLastThin = false;
    KsData* c = counter();
    lv = level();
    isEndless = c && c->gameType == KsData::GameType::ENDLESS;
    isNewPlant = lv >= kNewPlantLevel || isEndless;
    if (colorIndex() != kSceneryTheme) CreateBackdrop();
}

void Plate::CreateBackdrop() {
    if (!controller || !controller->elements) return;
    const DecorationSettings& d = settings.decoration;
    for (int i = 1; i <= kBackdropRows; ++i) {
        float rowZ = kBackdropFirstZ - kDecorationRowSpacing * static_cast<float>(i);
        for (int sign = -1; sign <= 1; sign += 2) {
            for (int k = 0; k < Math::Random(d.minCount, d.maxCount); ++k) {
                Kestrow::Node* deco = take(controller->elements->decoration1);
                if (!deco) break;
                Node_Position::SetPosition(
                    deco, static_cast<float>((d.space1 + d.space2 * k) * sign), kBackdropY,
                    rowZ + static_cast<float>(Math::Random(-kBackdropJitter, kBackdropJitter)));
            }
        }
    }
}

void Plate::Create() {
    if (!State()) return;
    if (finish) {
        position.z += kAfterFinishAdvance;
        return;
    }
    DrawDrop();
    KsData* c = counter();
    float levelDistance = c ? c->values.levelDistance : KsData::LevelDistance(1);
    float reviveZ = c ? c->values.charactorRevivePostionZ : 0.0f;
    if (levelDistance <= position.z + kFinishMargin + reviveZ) {
        finish = true;
        CreateFinish();
    } else if (index == 0) {
        CreateBegin();
    } else {
        CreateChosen(Math::Random(0, 100));
    }
    CreateDecorations();
    if (drop) {
        position.y -= static_cast<float>(Math::Random(kDropMin, kDropMax));
        dropIndex = kPiecesBetweenDrops;
    }
    if (finish) position.y -= kFinishDrop;
}

void Plate::DrawDrop() {
    drop = false;
    if (index <= kDropFromIndex) return;
    int d = dropIndex;
    dropIndex = d - 1;
    if (d < 0 && Math::Probably(kDropChance)) drop = true;
}

void Plate::CreateChosen(int r) {
    bool lastTunnel = isLastTunnel;
    bool lastThin = isLastThin;
    // The flags describe only the step just laid.
    if (lastTunnel) {
        isLastThin = false;
        isLastTunnel = false;
    } else if (lastThin) {
        isLastThin = false;
    }
    switch (Choose(isNewPlant, lastTunnel, lastThin, level(), r)) {
        case Choice::TUNNEL:
            CreateTunnel();
            break;
        case Choice::THIN:
            CreateThinSlope();
            break;
        case Choice::DISK:
            CreateDisks();
            break;
        case Choice::PLATE:
            CreatePlates();
            break;
    }
}

void Plate::ShiftX(float k) {
    // Wander up to k sideways, always back toward the middle.
    float a = static_cast<float>(Math::Random(0, static_cast<int>(2 * k)));
    if (position.x > 0) {
        position.x += k - a;
    } else {
        position.x += a - k;
    }
}

void Plate::CreateBegin() {
    index += 1;
    if (Kestrow::Node* n = take(controller ? controller->elements->begin : nullptr))
        Node_Position::SetPosition(n, position);
    isLastTunnel = true;
    position.y -= kBeginDrop;
    position.z += kBeginAdvance;
}

void Plate::GiveMoveSequence(Kestrow::Node* node, int dir, float time, int amp) {
    float sx = settings.plate.space.x;
    Vec3 p = Node_Position::GetPosition(node);
    float base = Math::Range(position.x, -sx, sx);
    float away = Math::Range(position.x + (dir == 1 ? amp : -amp), -sx, sx);
    Tweener_Move::Move(node, time, away, p.y, p.z).setEase(platform::Ease::InOutSine);
    Tweener_Move::Move(node, time, base, p.y, p.z).setEase(platform::Ease::InOutSine);
    Tweener_Misc::Loops(node);
    node->Sequence({});
}

Kestrow::Node* Plate::GemUnder(Kestrow::Node* parent, Vec3 local, Vec3 scale, bool tilt) {
    Kestrow::Node* gem = take(controller->elements->coin);
    if (!gem) return nullptr;
    gem->transform().setParent(&parent->transform());
    gem->transform().setLocalPosition(local);
    gem->transform().setLocalEulerAngles({tilt ? kTunnelGemTilt : 0.0f, 0, 0});
    gem->transform().setLocalScale(scale);
    return gem;
}

bool Plate::LongTunnelInstead() {
    KsData* c = counter();
    if (isEndless && c && c->values.score.current > kLongTunnelScore && Math::Probably(kLongTunnelChance)) {
        CreateTunnelLongLong();
        return true;
    }
    return false;
}

Plate::PlateRow Plate::DrawPlateRow() {
    PlateRow row;
    if (index > kLongRowsFromIndex) {
        row.segments = Math::Random(3, 4);
    } else {
        row.segments = Math::Random(1, 2);
        if (row.segments == 2) row.repeats = Math::Random(1, kShortRowMaxRepeats);
    }
    if (index >= kMovingFromIndex && lv >= kMovingFromLevel) row.moving = Math::Probably(movingChance(lv));
    row.dir = Math::Random(0, 1);
    row.time = Math::Random(kMoveTimeMin, kMoveTimeMax);
    row.reach = Math::Random(kMoveReachMin, kMoveReachMax);
    row.sideStep = Math::Random(0.5f, 1.0f);
    KsData* c = counter();
    bool endless = c && c->gameType == KsData::GameType::ENDLESS;
    row.gemRows = (Math::Probably(kGemRowsChance) || endless) && row.segments == kGemRowsSegments;
    return row;
}

void Plate::CreatePlates() {
    if (LongTunnelInstead()) return;
    position.x = Math::Range(position.x, kPlateMinX, kPlateMaxX);
    index += 1;
    const PlateRow row = DrawPlateRow();
    const PlateSettings& ps = settings.plate;
    for (int rep = 0; rep < row.repeats; ++rep) {
        int width = row.moving ? Math::Random(4, kFullWidth) : kFullWidth;
        for (int j = 0; j < row.segments; ++j) {
            LaySegment(row, j, width);
            position.y -= kSegmentDrop * ps.size.y;
            position.z += kSegmentAdvance * ps.size.z;
        }
        position.y -= ps.space.y;
        position.z += ps.space.z;
    }
}

void Plate::LaySegment(const PlateRow& row, int j, int width) {
    const PlateSettings& ps = settings.plate;
    const float widthFactor = static_cast<float>(width) / static_cast<float>(kFullWidth);
    Entities::Plate* plate = nullptr;
    Kestrow::Pool* pool = controller ? controller->elements->plate : nullptr;
    if (ps.active) plate = dynamic_cast<Entities::Plate*>(take(pool));
    if (plate) {
        Node_Scale::SetScale(plate, {widthFactor, ps.size.y, ps.size.z});
        Node_Position::SetPosition(plate, position);
        plate->SetIndex(index);
        if (row.moving) {
            Node_Position::SetPositionX(plate, Math::Range(position.x, -ps.space.x, ps.space.x));
            GiveMoveSequence(plate, row.dir, row.time, row.reach);
        }
        if (j == 0) {
            // The first segment carries the colliders of the whole row and sets its speed.
            plate->EnableColliders(row.segments);
            const PlateSpeed& speed = kPlateSpeeds[row.segments - 1];
            plate->SetSpeed(speed.base + speed.perPiece * M());
        } else {
            plate->DisableColliders();
        }
    }
    if (j == 0) return;
    // Gems stay the same size in the world under a plate scaled to its width.
    const Vec3 gemScale{kGemWorldScale / widthFactor, kGemWorldScale / ps.size.y, kGemWorldScale / ps.size.z};
    const bool last = j == row.segments - 1;
    if (row.gemRows) {
        if (!plate) return;
        float x = Math::Random(-kGemRowJitter, kGemRowJitter);
        int rows = last ? kGemRowsOnLast : kGemRowsOnOthers;
        for (int k = 0; k < rows; ++k) GemUnder(plate, {x, kGemLift, kGemRowSpacing * k}, gemScale, false);
    } else if (!drop && last) {
        if (plate) DressLastSegment(plate, row, width);
        StepAside(row.sideStep * static_cast<float>(width));
    } else if (!drop && j >= 2) {
        if (plate && Math::Probably(kLoneGemChance)) {
            float half = 0.5f * ps.size.x;
            float x = Math::Random(-half + kLoneGemMargin, half - kLoneGemMargin);
            GemUnder(plate, {x / ps.size.x, kGemLift, kLoneGemZ}, gemScale, false);
        }
    }
}

void Plate::DressLastSegment(Entities::Plate* plate, const PlateRow& row, int width) {
    if (Math::Probably(kTrampolineChance) && plate->trampoline) {
        Entities::Trampoline* t = plate->trampoline;
        t->Create(true);
        t->Fit(static_cast<float>(width));
        if (row.moving && Math::Probably(kCentredTrampolineChance)) {
            t->transform().setLocalPosition({0, 0, 0});
        } else {
            // At the plate's far end, where the ball leaves it.
            t->transform().setLocalPosition({0, 0, content::TrackMetrics::kPlateLength});
            if (row.segments >= 2 && Math::Probably(kBoostChance) && plate->boost) plate->boost->Create(true);
        }
    } else if (Math::Probably(kBoostChance) && plate->boost) {
        plate->boost->Create(true);
    }
}

void Plate::StepAside(float h) {
    // The next piece starts beside this row: inward from an edge, else either way.
    float sx = settings.plate.space.x;
    if (position.x < h - sx) {
        position.x += h;
    } else if (position.x > sx - h) {
        position.x -= h;
    } else {
        position.x = Math::Range(Math::Probably(kSideStepChance) ? position.x - h : position.x + h, -sx, sx);
    }
}

void Plate::CreateThinSlope() {
    if (lv < kThinSlopeFromLevel) {
        CreatePlates();
        return;
    }
    if ((lv >= kRollerFromLevel || isNewPlant) && Math::Probably(kRollerChance)) {
        CreateRoller();
        return;
    }
    index += 1;
    isLastThin = true;
    ShiftX(kSlopeShift);
    if (level() >= kSCurveFromLevel && !Math::Probably(kStraightSlopeChance)) {
        Kestrow::Node* s = take(controller->elements->thinSlopeS);
        float leng = lengOf(s);
        // The S curve swings out and back: it starts halfway to the middle.
        if (s) Node_Position::SetPosition(s, 0.5f * position.x, position.y, position.z);
        if (Math::Probably(kRingAfterSCurveChance)) {
            position.x *= 0.5f;
            position.y += kSCurveToRing.y;
            position.z += kSCurveToRing.z;
            CreateCircle();
        } else {
            position.z += leng;
            position.y -= kSlopeDrop * leng;
        }
        return;
    }
    Kestrow::Node* s = take(controller->elements->thinSlope);
    float leng = lengOf(s);
    if (s) {
        Node_Position::SetPosition(s, position);
        auto* slope = static_cast<Entities::Slope*>(s);
        if (slope->meshRender)
            slope->meshRender->object().transform().setLocalScale({thinSlopeWidth(level()), 1, 1});
    }
    position.y -= kSlopeDrop * leng;
    position.z += leng;
}

void Plate::CreateRoller() {
    index += 1;
    isLastThin = true;
    ShiftX(kSlopeShift);
    position.x = Math::Range(position.x, -kRollerMaxX, kRollerMaxX);
    if (Kestrow::Node* r = take(controller->elements->rollerEnd)) {
        Node_Position::SetPosition(r, position);
        setSpeed(r, kRollerSpeed + kRollerSpeedPerPiece * M());
    }
    position.y -= kRollerDrop;
    position.z += content::TrackMetrics::kRollerLength;
}

void Plate::CreateDisks() {
    if (lv < kDisksFromLevel) {
        CreatePlates();
        return;
    }
    int count = Math::Random(1, kDisksMax);
    const DiskKind kind = DiskKindFor(level(), Math::Random(0, 100));
    Elements* e = controller->elements;
    for (int i = 0; i < count; ++i) {
        index += 1;
        ShiftX(kDiskShift);
        index += 1;
        DiskKind k = kind;
        if (kind == DiskKind::MIXED) k = pickDisk(kMixedDisk, Math::Random(0, 100));
        Kestrow::Pool* pool = k == DiskKind::CIRCLE    ? e->diskCircle
                              : k == DiskKind::DIAMOND ? e->diskDiamond
                                                       : e->diskTriangle;
        Kestrow::Node* disk = take(pool);
        // Only round disks move: the others' corners would knock the ball off.
        if (disk && kind == DiskKind::CIRCLE && lv >= kMovingFromLevel && index >= kMovingFromIndex) {
            int dir = Math::Random(0, 1);
            float time = Math::Random(kMoveTimeMin, kMoveTimeMax);
            int reach = Math::Random(kMoveReachMin, kMoveReachMax);
            if (Math::Probably(movingChance(lv))) {
                Node_Position::SetPosition(disk, position);
                GiveMoveSequence(disk, dir, time, reach);
            }
        }
        float s = Math::Random(0.0f, kDiskScaleRange) + kDiskScaleMin;
        float leng = lengOf(disk);
        if (disk) {
            Node_Scale::SetScale(disk, {s, 1, s});
            Node_Position::SetPosition(disk, position);
            setSpeed(disk, kDiskSpeed + kDiskSpeedPerPiece * M());
        }
        position.y -= kDiskDropPerLength * s * leng;
        position.z += s * leng;
    }
}

Plate::DiskKind Plate::DiskKindFor(int level, int r) {
    if (level >= 7) return pickDisk(kDisksFrom7, r);
    if (level >= 5) return pickDisk(kDisksFrom5, r);
    if (level >= 4) return pickDisk(kDisksAt4, r);
    return DiskKind::CIRCLE;
}

int Plate::M() const {
    return index < kSpeedPieces ? index : kSpeedPieces;
}

void Plate::CreateTunnel() {
    index += 1;
    position.z += kTunnelLead;
    ShiftX(kTunnelShift);
    position.x = Math::Range(position.x, -kTunnelMaxX, kTunnelMaxX);
    if (Kestrow::Node* t = take(controller->elements->tunnels)) {
        Node_Position::SetPosition(t, position);
        if (Math::Probably(kTunnelGemsChance)) {
            int c = Math::Random(1, kTunnelGemsMax);
            int g = kTunnelGemSpan / c;
            for (int i = 0; i < c; ++i) {
                float x = static_cast<float>(Math::Random(0, kTunnelGemMaxX));
                GemUnder(t, {x, -kTunnelGemDepth - static_cast<float>(g * i), static_cast<float>(g * i)},
                         {kGemWorldScale, kGemWorldScale, kGemWorldScale}, true);
            }
        }
    }
    isLastTunnel = true;
    position.y -= kTunnelDrop;
    position.z += kTunnelAdvance;
}

void Plate::CreateCircle() {
    index += 1;
    isLastThin = false;
    Kestrow::Node* ring = take(controller->elements->plateCircle);
    float leng = lengOf(ring);
    if (ring) Node_Position::SetPosition(ring, position);
    position.y -= kSlopeDrop * leng;
    position.z += leng;
}

void Plate::CreateTunnelLongLong() {
    index += 1;
    position.z += kTunnelLead;
    ShiftX(kTunnelShift);
    position.x = Math::Range(position.x, -kTunnelMaxX, kTunnelMaxX);
    if (Kestrow::Node* t = take(controller->elements->tunnelLongLong)) {
        Node_Position::SetPosition(t, position);
        int c = Math::Random(kLongGemsMin, kLongGemsMax);
        int g = kLongTunnelSpan / c;
        for (int i = 0; i < c; ++i)
            GemUnder(t, {0, -kTunnelGemDepth - static_cast<float>(g * i), static_cast<float>(g * i)},
                     {kGemWorldScale, kGemWorldScale, kGemWorldScale}, true);
        int b = Math::Random(kBlocksMin, kBlocksMax);
        int step = kLongTunnelSpan / (b + 2);
        for (int i = 1; i <= b; ++i) {
            Kestrow::Node* block = take(controller->elements->dangerBlock);
            if (!block) break;
            // Right of the middle or left of it, never on the line the gems mark.
            float x = Math::Probably(kBlockRightChance) ? Math::Random(kBlockRightMin, kBlockRightMax)
                                                        : Math::Random(kBlockLeftMin, kBlockLeftMax);
            block->transform().setParent(&t->transform());
            block->transform().setLocalPosition(
                {x, -kBlockDepth - static_cast<float>(step * i), static_cast<float>(step * i)});
            block->transform().setLocalEulerAngles({kTunnelGemTilt, 0, 0});
            block->transform().setLocalScale({kBlockScale, kBlockScale, kBlockScale});
        }
    }
    isLastTunnel = false;
    position.y -= kLongTunnelDrop;
    position.z += kLongTunnelAdvance;
}

void Plate::CreateFinish() {
    position.x = 0;
    index += 1;
    if (auto* f = dynamic_cast<Entities::FinishPlate*>(take(controller->elements->finishPlate))) {
        Node_Position::SetPosition(f, position);
        f->SetIndex(index);
        f->SetSpeed(kFinishSpeed);
    }
    position.y -= kFinishPlateDrop;
    position.z += kAfterFinishAdvance;
}

void Plate::CreateDecorations() {
    if (!controller || !controller->elements) return;
    if (colorIndex() != kSceneryTheme) {
        CreatePillars();
    } else {
        CreateScenery();
    }
}

void Plate::CreatePillars() {
    Elements* e = controller->elements;
    const DecorationSettings& d = settings.decoration;
    int limit = static_cast<int>(position.z);
    while (decorationsPosZ < static_cast<float>(limit)) {
        for (int sign = -1; sign <= 1; sign += 2) {
            for (int k = 0; k < Math::Random(d.minCount, d.maxCount); ++k) {
                Kestrow::Node* deco = take(e->decoration1);
                if (!deco) break;
                Node_Position::SetPosition(deco, static_cast<float>((d.space1 + d.space2 * k) * sign),
                                           position.y + kDecorationLift, decorationsPosZ);
            }
        }
        decorationsPosZ += kDecorationRowSpacing;
    }
}

void Plate::CreateScenery() {
    // Theme 4's trees, rocks, crystals and clouds in four columns a side, stepping down the hill.
    Elements* e = controller->elements;
    int limit = static_cast<int>(position.z) + static_cast<int>(kSceneryLead);
    int row = 0;
    while (decorationsPosZ < static_cast<float>(limit)) {
        for (int sign = -1; sign <= 1; sign += 2) {
            int c = Math::Random(0, kSceneryNearRange) + kSceneryNearMin;
            for (int o = 0; o <= kSceneryColumnsEnd; o += kSceneryColumnStep) {
                int which = Math::Random(0, 3);
                Kestrow::Pool* pool = which == 0   ? e->decoration5
                                      : which == 1 ? e->decoration2
                                      : which == 2 ? e->decoration3
                                                   : e->decoration4;
                Kestrow::Node* deco = take(pool);
                if (!deco) continue;
                Node_Position::SetPosition(deco, static_cast<float>(sign * (c + o)),
                                           position.y - kSceneryRowDrop * static_cast<float>(row),
                                           decorationsPosZ + Math::Random(-1.0f, 1.0f));
            }
        }
        decorationsPosZ += kSceneryRowSpacing;
        row += 1;
    }
}

}  // namespace Kestrow::Application::Generators
