/*
 * Binds the pool members to one constant table, and the rest of the file is driven by that table.
 * All, Names and Slot share its indices, so entry i of each refers to the same pool. Clear, Pause,
 * Resume and RecycleAll walk the array from All and skip members that are still null. The row
 * order is therefore the order in which the pools are handled.
 */
#include "run/Elements.h"

#include "framework/Pool.h"

#include <iterator>

namespace Kestrow::Application {

namespace {

// The pools in their fixed order, each named once.
struct PoolSlot {
    const char* name;
    // A pointer to member, not to a pool: the table is shared by all instances and is resolved
    // against one with this->*.
    Kestrow::Pool* Elements::*pool;
};
constexpr PoolSlot kSlots[] = {
    {"decoration1", &Elements::decoration1},
    {"decoration2", &Elements::decoration2},
    {"decoration3", &Elements::decoration3},
    {"decoration4", &Elements::decoration4},
    {"decoration5", &Elements::decoration5},
    {"plate", &Elements::plate},
    {"boost", &Elements::boost},
    {"coin", &Elements::coin},
    {"characterDecoration1", &Elements::characterDecoration1},
    {"characterDecoration2", &Elements::characterDecoration2},
    {"characterDecoration3", &Elements::characterDecoration3},
    {"currency", &Elements::currency},
    {"wheelParticle", &Elements::wheelParticle},
    {"finishPlate", &Elements::finishPlate},
    {"tunnels", &Elements::tunnels},
    {"shpaeTunnel3", &Elements::shpaeTunnel3},
    {"shpaeTunnel4", &Elements::shpaeTunnel4},
    {"shpaeTunnel6", &Elements::shpaeTunnel6},
    {"tunnelLongLong", &Elements::tunnelLongLong},
    {"dangerBlock", &Elements::dangerBlock},
    {"thinSlope", &Elements::thinSlope},
    {"thinSlopeS", &Elements::thinSlopeS},
    {"begin", &Elements::begin},
    {"diskCircle", &Elements::diskCircle},
    {"diskDiamond", &Elements::diskDiamond},
    {"diskTriangle", &Elements::diskTriangle},
    {"rollerEnd", &Elements::rollerEnd},
    {"plateCircle", &Elements::plateCircle},
};
// A pool counted in kPoolCount but given no row here stops the build.
static_assert(std::size(kSlots) == Elements::kPoolCount);

}  // namespace

std::array<Kestrow::Pool*, Elements::kPoolCount> Elements::All() const {
    std::array<Kestrow::Pool*, kPoolCount> all{};
    for (size_t i = 0; i < all.size(); ++i) all[i] = this->*kSlots[i].pool;
    return all;
}

// Built once, on the first call, and then shared by reference.
const std::array<const char*, Elements::kPoolCount>& Elements::Names() {
    static const std::array<const char*, kPoolCount> names = [] {
        std::array<const char*, kPoolCount> n{};
        for (size_t i = 0; i < n.size(); ++i) n[i] = kSlots[i].name;
        return n;
    }();
    return names;
}

// A member without a row gives an empty string, so the result is never null.
const char* Elements::NameOf(Kestrow::Pool* Elements::*pool) {
    for (const PoolSlot& slot : kSlots)
        if (slot.pool == pool) return slot.name;
    return "";
}

// Hands out the address of the member itself, so a caller can assign the pool through it. An index
// outside 0 to 27 gives nullptr.
Kestrow::Pool** Elements::Slot(int i) {
    return i >= 0 && i < kPoolCount ? &(this->*kSlots[i].pool) : nullptr;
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
