#include "run/generators/Plate.h"

#include "application/Controller.h"
#include "application/KsData.h"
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
        if (lastTunnel) {
            if (r <= 19) return Choice::TUNNEL;
            if (r <= 44) return Choice::THIN;
            if (r <= 59) return Choice::DISK;
            return Choice::PLATE;
        }
        if (lastThin) {
            if (r <= 34) return Choice::TUNNEL;
            if (r <= 49) return lvl >= 10 ? Choice::THIN : Choice::PLATE;
            if (r <= 84) return Choice::PLATE;
            return Choice::DISK;
        }
        if (r <= 24) return Choice::TUNNEL;
        if (r <= 54) return Choice::THIN;
        if (r <= 59) return Choice::DISK;
        return Choice::PLATE;
    }
    if (lastTunnel) {
        if (r <= 19) return Choice::TUNNEL;
        if (r <= 84) return Choice::PLATE;
        return Choice::DISK;
    }
    if (lastThin) {
        if (r <= 29) return Choice::TUNNEL;
        if (r <= 49) return lvl >= 10 ? Choice::THIN : Choice::PLATE;
        if (r <= 84) return Choice::PLATE;
        return Choice::DISK;
    }
    if (r <= 24) return Choice::TUNNEL;
    if (r <= 54) return Choice::THIN;
    if (r <= 89) return Choice::PLATE;
    return Choice::DISK;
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
    isNewPlant = lv > 9 || isEndless;
    if (colorIndex() != 4) CreateBackdrop();
}

void Plate::CreateBackdrop() {
    if (!controller || !controller->elements) return;
    const DecorationSettings& d = settings.decoration;
    for (int i = 1; i <= 9; ++i) {
        float rowZ = 22.0f - 28.0f * static_cast<float>(i);
        for (int sign = -1; sign <= 1; sign += 2) {
            for (int k = 0; k < Math::Random(d.minCount, d.maxCount); ++k) {
                Kestrow::Node* deco = take(controller->elements->decoration1);
                if (!deco) break;
                Node_Position::SetPosition(deco, static_cast<float>((d.space1 + d.space2 * k) * sign), -50.0f,
                                           rowZ + static_cast<float>(Math::Random(-15, 15)));
            }
        }
    }
}

void Plate::Create() {
    if (!State()) return;
    if (finish) {
        position.z += 1200;
        return;
    }
    drop = false;
    if (index > 10) {
        int d = dropIndex;
        dropIndex = d - 1;
        if (d < 0 && Math::Probably(10)) drop = true;
    }
    KsData* c = counter();
    float levelDistance = c ? c->values.levelDistance : KsData::LevelDistance(1);
    float reviveZ = c ? c->values.charactorRevivePostionZ : 0.0f;
    if (levelDistance <= position.z + 50 + reviveZ) {
        finish = true;
        CreateFinish();
    } else if (index == 0) {
        CreateBegin();
    } else {
        int r = Math::Random(0, 100);
        bool lastTunnel = isLastTunnel;
        bool lastThin = isLastThin;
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
    CreateDecorations();
    if (drop) {
        position.y -= static_cast<float>(Math::Random(100.0, 300.0));
        dropIndex = 10;
    }
    if (finish) position.y -= 10;
}

void Plate::ShiftX(float k) {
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
    position.y -= 120;
    position.z += 70;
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
    gem->transform().setLocalEulerAngles({tilt ? 45.0f : 0.0f, 0, 0});
    gem->transform().setLocalScale(scale);
    return gem;
}

void Plate::CreatePlates() {
    KsData* c = counter();
    bool endless = c && c->gameType == KsData::GameType::ENDLESS;
    if (isEndless && c && c->values.score.current > 1500 && Math::Probably(30)) {
        CreateTunnelLongLong();
        return;
    }
    if (position.x > 5) position.x = 5;
    if (position.x < -4.5f) position.x = -4.5f;
    index += 1;
    int n;
    int reps = 1;
    if (index > 9) {
        n = Math::Random(3, 4);
    } else {
        n = Math::Random(1, 2);
        if (n == 2) reps = Math::Random(1, 3);
    }
    bool moving = false;
    if (index >= 21 && lv >= 10) moving = Math::Probably(3 * lv + 10);
    int dir = Math::Random(0, 1);
    float time = Math::Random(1.0f, 2.0f);
    int amp = Math::Random(5, 10);
    float widthFactor = Math::Random(0.5f, 1.0f);
    bool coinRows = (Math::Probably(20) || endless) && n == 4;

    const PlateSettings& ps = settings.plate;
    const float sx = ps.space.x;
    Kestrow::Pool* pool = controller ? controller->elements->plate : nullptr;
    for (int rep = 0; rep < reps; ++rep) {
        int w = moving ? Math::Random(4, 6) : 6;
        float wf = static_cast<float>(w) / 6.0f;
        Vec3 gemScale{2.0f / wf, 2.0f / ps.size.y, 2.0f / ps.size.z};
        for (int j = 0; j < n; ++j) {
            Entities::Plate* plate = nullptr;
            if (ps.active) plate = dynamic_cast<Entities::Plate*>(take(pool));
            if (plate) {
                Node_Scale::SetScale(plate, {wf, ps.size.y, ps.size.z});
                Node_Position::SetPosition(plate, position);
                plate->SetIndex(index);
                if (moving) {
                    Node_Position::SetPositionX(plate, Math::Range(position.x, -sx, sx));
                    GiveMoveSequence(plate, dir, time, amp);
                }
                if (j == 0) {
                    plate->EnableColliders(n);
                    double m = M();
                    switch (n) {
                        case 1:
                            plate->SetSpeed(35 + 0.3 * m);
                            break;
                        case 2:
                            plate->SetSpeed(45 + 0.3 * m);
                            break;
                        case 3:
                            plate->SetSpeed(55 + 0.2 * m);
                            break;
                        default:
                            plate->SetSpeed(60 + 0.2 * m);
                            break;
                    }
                } else {
                    plate->DisableColliders();
                }
            }
            if (j >= 1) {
                if (coinRows) {
                    if (plate) {
                        float r0 = Math::Random(-0.2f, 0.2f);
                        int rows = j == n - 1 ? 2 : 4;
                        for (int k = 0; k < rows; ++k) GemUnder(plate, {r0, 0.5f, 4.0f * k}, gemScale, false);
                    }
                } else if (!drop && j == n - 1) {
                    if (plate) {
                        if (Math::Probably(40) && plate->trampoline) {
                            Entities::Trampoline* t = plate->trampoline;
                            t->Create(true);
                            t->Fit(static_cast<float>(w));
                            if (moving && Math::Probably(50)) {
                                t->transform().setLocalPosition({0, 0, 0});
                            } else {
                                t->transform().setLocalPosition({0, 0, 15.62f});
                                if (n >= 2 && Math::Probably(50) && plate->boost) plate->boost->Create(true);
                            }
                        } else if (Math::Probably(50) && plate->boost) {
                            plate->boost->Create(true);
                        }
                    }
                    float h = widthFactor * static_cast<float>(w);
                    if (position.x < h - sx) {
                        position.x += h;
                    } else if (position.x > sx - h) {
                        position.x -= h;
                    } else {
                        position.x =
                            Math::Range(Math::Probably(50) ? position.x - h : position.x + h, -sx, sx);
                    }
                } else if (!drop && j >= 2) {
                    if (plate && Math::Probably(50)) {
                        float q = Math::Random(-0.5f * ps.size.x + 1.5f, 0.5f * ps.size.x - 1.5f);
                        GemUnder(plate, {q / ps.size.x, 0.5f, 6.0f}, gemScale, false);
                    }
                }
            }
            position.y -= 10 * ps.size.y;
            position.z += 12 * ps.size.z;
        }
        position.y -= ps.space.y;
        position.z += ps.space.z;
    }
}

void Plate::CreateThinSlope() {
    if (lv < 3) {
        CreatePlates();
        return;
    }
    if ((lv > 4 || isNewPlant) && Math::Probably(20)) {
        CreateRoller();
        return;
    }
    index += 1;
    isLastThin = true;
    ShiftX(4);
    if (level() >= 7 && !Math::Probably(40)) {
        Kestrow::Node* s = take(controller->elements->thinSlopeS);
        float leng = lengOf(s);
        if (s) Node_Position::SetPosition(s, 0.5f * position.x, position.y, position.z);
        if (Math::Probably(30)) {
            position.x *= 0.5f;
            position.y -= 96;
            position.z += 120;
            CreateCircle();
        } else {
            position.z += leng;
            position.y -= 1.2f * leng;
        }
        return;
    }
    Kestrow::Node* s = take(controller->elements->thinSlope);
    float leng = lengOf(s);
    if (s) {
        Node_Position::SetPosition(s, position);
        auto* slope = static_cast<Entities::Slope*>(s);
        if (slope->meshRender) {
            float narrow = Math::Max(0.6f, 1.02f - 0.02f * static_cast<float>(level()));
            slope->meshRender->object().transform().setLocalScale({narrow, 1, 1});
        }
    }
    position.y -= 1.2f * leng;
    position.z += leng;
}

void Plate::CreateRoller() {
    index += 1;
    isLastThin = true;
    ShiftX(4);
    position.x = Math::Range(position.x, -11.0f, 11.0f);
    if (Kestrow::Node* r = take(controller->elements->rollerEnd)) {
        Node_Position::SetPosition(r, position);
        setSpeed(r, 55 + 0.3 * M());
    }
    position.y -= 100;
    position.z += 170;
}

void Plate::CreateDisks() {
    if (lv < 2) {
        CreatePlates();
        return;
    }
    int count = Math::Random(1, 5);
    int r = Math::Random(0, 100);
    enum Kind { CIRCLE, DIAMOND, TRIANGLE, MIXED } kind = CIRCLE;
    int L = level();
    if (L >= 7) {
        kind = r > 75 ? MIXED : r >= 56 ? TRIANGLE : r >= 36 ? DIAMOND : CIRCLE;
    } else if (L >= 5) {
        kind = r > 70 ? DIAMOND : r >= 41 ? TRIANGLE : CIRCLE;
    } else if (L == 4) {
        kind = r > 60 ? DIAMOND : CIRCLE;
    }
    Elements* e = controller->elements;
    for (int i = 0; i < count; ++i) {
        index += 1;
        ShiftX(3);
        index += 1;
        Kind k = kind;
        if (kind == MIXED) {
            int d = Math::Random(0, 100);
            k = d <= 39 ? CIRCLE : d <= 69 ? DIAMOND : TRIANGLE;
        }
        Kestrow::Pool* pool = k == CIRCLE ? e->diskCircle : k == DIAMOND ? e->diskDiamond : e->diskTriangle;
        Kestrow::Node* disk = take(pool);
        if (disk && kind == CIRCLE && lv >= 10 && index >= 21) {
            int dir = Math::Random(0, 1);
            float time = Math::Random(1.0f, 2.0f);
            int amp = Math::Random(5, 10);
            if (Math::Probably(3 * lv + 10)) {
                Node_Position::SetPosition(disk, position);
                GiveMoveSequence(disk, dir, time, amp);
            }
        }
        float s = Math::Random(0.0f, 0.4f) + 0.3f;
        float leng = lengOf(disk);
        if (disk) {
            Node_Scale::SetScale(disk, {s, 1, s});
            Node_Position::SetPosition(disk, position);
            setSpeed(disk, 55 + 0.3 * M());
        }
        position.y -= 3 * s * leng;
        position.z += s * leng;
    }
}

void Plate::CreateTunnel() {
    index += 1;
    position.z += 10;
    ShiftX(5);
    position.x = Math::Range(position.x, -10.0f, 10.0f);
    if (Kestrow::Node* t = take(controller->elements->tunnels)) {
        Node_Position::SetPosition(t, position);
        if (Math::Probably(50)) {
            int c = Math::Random(1, 4);
            int g = 60 / c;
            for (int i = 0; i < c; ++i) {
                float x = static_cast<float>(Math::Random(0, 3));
                GemUnder(t, {x, -15.0f - g * i, static_cast<float>(g * i)}, {2, 2, 2}, true);
            }
        }
    }
    isLastTunnel = true;
    position.y -= 120;
    position.z += 75;
}

void Plate::CreateCircle() {
    index += 1;
    isLastThin = false;
    Kestrow::Node* ring = take(controller->elements->plateCircle);
    float leng = lengOf(ring);
    if (ring) Node_Position::SetPosition(ring, position);
    position.y -= 1.2f * leng;
    position.z += leng;
}

void Plate::CreateTunnelLongLong() {
    index += 1;
    position.z += 10;
    ShiftX(5);
    position.x = Math::Range(position.x, -10.0f, 10.0f);
    if (Kestrow::Node* t = take(controller->elements->tunnelLongLong)) {
        Node_Position::SetPosition(t, position);
        int c = Math::Random(3, 8);
        int g = 280 / c;
        for (int i = 0; i < c; ++i)
            GemUnder(t, {0, -15.0f - g * i, static_cast<float>(g * i)}, {2, 2, 2}, true);
        int b = Math::Random(8, 18);
        int step = 280 / (b + 2);
        for (int i = 1; i <= b; ++i) {
            Kestrow::Node* block = take(controller->elements->dangerBlock);
            if (!block) break;
            float x = Math::Probably(50) ? Math::Random(1.6f, 2.1f) : Math::Random(1.0f, 1.5f) - 3.0f;
            block->transform().setParent(&t->transform());
            block->transform().setLocalPosition({x, -12.0f - step * i, static_cast<float>(step * i)});
            block->transform().setLocalEulerAngles({45, 0, 0});
            block->transform().setLocalScale({2, 2, 2});
        }
    }
    isLastTunnel = false;
    position.y -= 300;
    position.z += 300;
}

void Plate::CreateFinish() {
    position.x = 0;
    index += 1;
    if (auto* f = dynamic_cast<Entities::FinishPlate*>(take(controller->elements->finishPlate))) {
        Node_Position::SetPosition(f, position);
        f->SetIndex(index);
        f->SetSpeed(5);
    }
    position.y -= 500;
    position.z += 1200;
}

void Plate::CreateDecorations() {
    if (!controller || !controller->elements) return;
    Elements* e = controller->elements;
    const DecorationSettings& d = settings.decoration;
    int limit = static_cast<int>(position.z);
    if (colorIndex() != 4) {
        while (decorationsPosZ < static_cast<float>(limit)) {
            for (int sign = -1; sign <= 1; sign += 2) {
                for (int k = 0; k < Math::Random(d.minCount, d.maxCount); ++k) {
                    Kestrow::Node* deco = take(e->decoration1);
                    if (!deco) break;
                    Node_Position::SetPosition(deco, static_cast<float>((d.space1 + d.space2 * k) * sign),
                                               position.y + 100, decorationsPosZ);
                }
            }
            decorationsPosZ += 28;
        }
        return;
    }
    limit += 100;
    int row = 0;
    while (decorationsPosZ < static_cast<float>(limit)) {
        for (int sign = -1; sign <= 1; sign += 2) {
            int c = Math::Random(0, 10) + 40;
            for (int o = 0; o <= 123; o += 41) {
                int which = Math::Random(0, 3);
                Kestrow::Pool* pool = which == 0   ? e->decoration5
                                      : which == 1 ? e->decoration2
                                      : which == 2 ? e->decoration3
                                                   : e->decoration4;
                Kestrow::Node* deco = take(pool);
                if (!deco) continue;
                Node_Position::SetPosition(deco, static_cast<float>(sign * (c + o)), position.y - 42.0f * row,
                                           decorationsPosZ + Math::Random(-1.0f, 1.0f));
            }
        }
        decorationsPosZ += 45;
        row += 1;
    }
}

}  // namespace Kestrow::Application::Generators
