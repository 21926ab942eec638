#include "run/Elements.h"

#include "framework/Pool.h"

namespace Kestrow::Application {

std::array<Kestrow::Pool*, Elements::kPoolCount> Elements::All() const {
    return {decoration1,
            decoration2,
            decoration3,
            decoration4,
            decoration5,
            plate,
            boost,
            coin,
            characterDecoration1,
            characterDecoration2,
            characterDecoration3,
            currency,
            wheelParticle,
            finishPlate,
            tunnels,
            shpaeTunnel3,
            shpaeTunnel4,
            shpaeTunnel6,
            tunnelLongLong,
            dangerBlock,
            thinSlope,
            thinSlopeS,
            begin,
            diskCircle,
            diskDiamond,
            diskTriangle,
            rollerEnd,
            plateCircle};
}

const std::array<const char*, Elements::kPoolCount>& Elements::Names() {
    static const std::array<const char*, kPoolCount> names = {"decoration1",
                                                              "decoration2",
                                                              "decoration3",
                                                              "decoration4",
                                                              "decoration5",
                                                              "plate",
                                                              "boost",
                                                              "coin",
                                                              "characterDecoration1",
                                                              "characterDecoration2",
                                                              "characterDecoration3",
                                                              "currency",
                                                              "wheelParticle",
                                                              "finishPlate",
                                                              "tunnels",
                                                              "shpaeTunnel3",
                                                              "shpaeTunnel4",
                                                              "shpaeTunnel6",
                                                              "tunnelLongLong",
                                                              "dangerBlock",
                                                              "thinSlope",
                                                              "thinSlopeS",
                                                              "begin",
                                                              "diskCircle",
                                                              "diskDiamond",
                                                              "diskTriangle",
                                                              "rollerEnd",
                                                              "plateCircle"};
    return names;
}

Kestrow::Pool** Elements::Slot(int i) {
    Kestrow::Pool** slots[kPoolCount] = {&decoration1,
                                         &decoration2,
                                         &decoration3,
                                         &decoration4,
                                         &decoration5,
                                         &plate,
                                         &boost,
                                         &coin,
                                         &characterDecoration1,
                                         &characterDecoration2,
                                         &characterDecoration3,
                                         &currency,
                                         &wheelParticle,
                                         &finishPlate,
                                         &tunnels,
                                         &shpaeTunnel3,
                                         &shpaeTunnel4,
                                         &shpaeTunnel6,
                                         &tunnelLongLong,
                                         &dangerBlock,
                                         &thinSlope,
                                         &thinSlopeS,
                                         &begin,
                                         &diskCircle,
                                         &diskDiamond,
                                         &diskTriangle,
                                         &rollerEnd,
                                         &plateCircle};
    return i >= 0 && i < kPoolCount ? slots[i] : nullptr;
}

// The pools' own Clear forgets the copies and leaves them in the scene, so every reset of the
// track would leave a full track's worth of dead objects behind. Recycling keeps them for reuse.
void Elements::Clear() {
    for (Kestrow::Pool* p : All())
        if (p) p->RecycleAll();
}

void Elements::Pause() {
    for (Kestrow::Pool* p : All())
        if (p) p->Pause();
}

void Elements::Resume() {
    for (Kestrow::Pool* p : All())
        if (p) p->Resume();
}

void Elements::RecycleAll() {
    for (Kestrow::Pool* p : All())
        if (p) p->RecycleAll();
}

}  // namespace Kestrow::Application
