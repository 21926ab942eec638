#pragma once

#include <array>

#include "platform/Component.h"

namespace Kestrow {
class Pool;
}

namespace Kestrow::Application {

// The run scene's pools, one per kind of track piece and effect, in a fixed order.
class Elements : public platform::Component {
public:
    static constexpr int kPoolCount = 28;

    Kestrow::Pool* decoration1 = nullptr;
    Kestrow::Pool* decoration2 = nullptr;
    Kestrow::Pool* decoration3 = nullptr;
    Kestrow::Pool* decoration4 = nullptr;
    Kestrow::Pool* decoration5 = nullptr;
    Kestrow::Pool* plate = nullptr;
    Kestrow::Pool* boost = nullptr;
    Kestrow::Pool* coin = nullptr;
    Kestrow::Pool* characterDecoration1 = nullptr;
    Kestrow::Pool* characterDecoration2 = nullptr;
    Kestrow::Pool* characterDecoration3 = nullptr;
    Kestrow::Pool* currency = nullptr;
    Kestrow::Pool* wheelParticle = nullptr;
    Kestrow::Pool* finishPlate = nullptr;
    Kestrow::Pool* tunnels = nullptr;
    Kestrow::Pool* shpaeTunnel3 = nullptr;
    Kestrow::Pool* shpaeTunnel4 = nullptr;
    Kestrow::Pool* shpaeTunnel6 = nullptr;
    Kestrow::Pool* tunnelLongLong = nullptr;
    Kestrow::Pool* dangerBlock = nullptr;
    Kestrow::Pool* thinSlope = nullptr;
    Kestrow::Pool* thinSlopeS = nullptr;
    Kestrow::Pool* begin = nullptr;
    Kestrow::Pool* diskCircle = nullptr;
    Kestrow::Pool* diskDiamond = nullptr;
    Kestrow::Pool* diskTriangle = nullptr;
    Kestrow::Pool* rollerEnd = nullptr;
    Kestrow::Pool* plateCircle = nullptr;

    // The pools in their fixed order (null entries are skipped by the operations).
    std::array<Kestrow::Pool*, kPoolCount> All() const;
    static const std::array<const char*, kPoolCount>& Names();
    // The name of a pool member ("plate" for &Elements::plate).
    static const char* NameOf(Kestrow::Pool* Elements::*pool);
    Kestrow::Pool** Slot(int i);

    // Takes every live piece out of play; the copies stay for reuse.
    void Clear();
    void Pause();
    void Resume();
    void RecycleAll();
};

}  // namespace Kestrow::Application
