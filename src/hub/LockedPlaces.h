#pragma once

#include <array>

#include "framework/Node.h"

namespace platform {
class Object;
}

namespace Kestrow::Entities {
class Text;
}

namespace Kestrow::Application {

class ParkingManager;

// The places not open yet, drawn where they stand once every place is open: a locked tile with
// a player level that opens one more place. A tile that would lie under an open place is left
// out. Laid out again only when the number of open places changes.
class LockedPlaces : public Node {
public:
    static constexpr int kPlaces = 12;
    static constexpr float kOverlap = 250;  // closer than this to an open place: not drawn

    ParkingManager* parkingMgr = nullptr;
    std::array<Node*, kPlaces> tiles{};
    std::array<Entities::Text*, kPlaces> levels{};
    std::array<float, kPlaces> placeY{};

    // The tiles under `parent` (the places' parent, before the places), hidden until laid out.
    static LockedPlaces* build(platform::Object* parent, const float (&placeY)[kPlaces], float size);

    // The player level from which `index` + 1 places are open.
    static int OpeningLevel(int index);
    // Lays the tiles out for the open places now.
    void Refresh();
    int shownCount() const;

protected:
    void Update() override;

private:
    int shownOpen_ = -1;
};

}  // namespace Kestrow::Application
