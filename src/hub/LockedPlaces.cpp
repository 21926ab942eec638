/*
 * Draws the places still to be opened as locked tiles with the player level that opens them. build
 * makes every tile once and leaves it hidden; after that Update compares the manager's planeCount
 * with the count last laid out and calls Refresh on a difference. Refresh picks the tiles that are
 * clear of open places, moves them into position and numbers them, taking each level from
 * OpeningLevel. The tiles are reused from one layout to the next.
 */
#include "hub/LockedPlaces.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "application/I18NManager.h"
#include "application/KsConfig.h"
#include "application/misc/KsFormat.h"
#include "application/ui/UiFactory.h"
#include "framework/Node_Position.h"
#include "framework/entities/Text.h"
#include "hub/ParkingManager.h"
#include "hub/ParkingPlace.h"
#include "platform/Object.h"

namespace Kestrow::Application {

using namespace Ui;

namespace {
constexpr int kMaxPlayerLevel = 100;  // far past the level that opens the last place
constexpr platform::Color kTileColor{0.62f, 0.66f, 0.76f, 0.55f};
constexpr platform::Color kLockColor{1.0f, 1.0f, 1.0f, 0.9f};
}  // namespace

LockedPlaces* LockedPlaces::build(platform::Object* parent, const float (&placeY)[kPlaces], float size) {
    platform::Object* o = UiFactory::MakeFill(parent, "LockedPlaces");
    auto& l = o->addComponent<LockedPlaces>();
    l.CacheComponents();
    l.autocreate = true;
    for (int i = 0; i < kPlaces; ++i) {
        const size_t k = static_cast<size_t>(i);
        l.placeY[k] = placeY[i];
        // A faded, greyed place with a small lock: it reads as "later", not as a wall.
        Node* tile = UiFactory::MakeIcon(o, {.name = "Locked" + std::to_string(i),
                                             .sprite = "UI/place",
                                             .color = kTileColor,
                                             .place = {{0.5f, 0.5f}, {0, placeY[i]}, {size, size}}});
        // Both the start-up creation and the active state are turned off, so a tile stays hidden
        // until Refresh calls Create on it.
        tile->autocreate = false;
        tile->object().setActive(false);
        UiFactory::MakeIcon(&tile->object(),
                            {.name = "Lock",
                             .sprite = "UI/lock",
                             .color = kLockColor,
                             .place = {{0.5f, 0.5f}, {0, size * 0.1f}, {size * 0.36f, size * 0.36f}}});
        l.levels[k] = UiFactory::MakeLabel(&tile->object(),
                                           {.name = "Level",
                                            .size = TextSize::Caption,
                                            .color = UiStyle::white,
                                            .outline = true,
                                            .place = {{0.5f, 0.0f}, {0, size * 0.24f}, {size - 40, 44}}});
        l.tiles[k] = tile;
    }
    return &l;
}

// Tries the levels upwards from 1 and returns the first one with more than `index` places open:
// index 4 gives the first level with at least five. If no level up to the cap reaches that, the
// cap itself is returned.
int LockedPlaces::OpeningLevel(int index) {
    for (int lv = 1; lv <= kMaxPlayerLevel; ++lv) {
        if (Misc::KsConfig::CalOpenPlaneCount(lv) > index) return lv;
    }
    return kMaxPlayerLevel;
}

// shownOpen_ starts at -1, which no real count equals, so the first frame with a manager lays the
// tiles out.
void LockedPlaces::Update() {
    if (parkingMgr && parkingMgr->planeCount != shownOpen_) Refresh();
}

void LockedPlaces::Refresh() {
    if (!parkingMgr) return;
    const int open = parkingMgr->planeCount;
    shownOpen_ = open;
    const std::string format = I18NManager::Instance().GetValue("Level {0}");
    // The open places move as more open, so a tile cannot promise its own spot: the tiles
    // count the levels to come in reading order instead.
    std::array<int, kPlaces> shownOrder{};
    int count = 0;
    for (int i = 0; i < kPlaces; ++i) {
        const size_t k = static_cast<size_t>(i);
        Node* tile = tiles[k];
        if (!tile) continue;
        bool shown = i >= open;
        // The x comes from the layout for all kPlaces, not for the current count, because a tile
        // stands where its place will be in the end.
        const float x = ParkingManager::PlaceX(kPlaces, i);
        const float y = placeY[k];
        for (int j = 0; shown && j < open; ++j) {
            ParkingPlace* place = parkingMgr->places[static_cast<size_t>(j)];
            if (!place) continue;
            const platform::Vec3 p = place->Position();
            // Both distances must be under kOverlap to hide the tile: 240 across and 0 down
            // overlaps, 260 across and 0 down does not. The loop ends at the first overlap.
            if (std::fabs(p.x - x) < kOverlap && std::fabs(p.y - y) < kOverlap) shown = false;
        }
        if (!shown) {
            tile->Destroy(true);
            continue;
        }
        tile->Create(true);
        Node_Position::SetPosition(tile, x, y);
        shownOrder[static_cast<size_t>(count++)] = i;
    }
    // Higher y comes first, then smaller x, which gives rows from the top, each read from the
    // left. Just the first `count` entries are sorted; the rest are zeros left from initialisation
    // and would pass for tile 0.
    std::sort(shownOrder.begin(), shownOrder.begin() + count, [this](int a, int b) {
        const float ya = placeY[static_cast<size_t>(a)], yb = placeY[static_cast<size_t>(b)];
        if (ya != yb) return ya > yb;
        return ParkingManager::PlaceX(kPlaces, a) < ParkingManager::PlaceX(kPlaces, b);
    });
    for (int n = 0; n < count; ++n) {
        Entities::Text* level = levels[static_cast<size_t>(shownOrder[static_cast<size_t>(n)])];
        // Levels follow the sorted order, not the tile's index. With 5 places open, the first tile
        // shows the level that opens the sixth (index 5) and the next one index 6, with no gap for
        // tiles hidden by an overlap.
        if (level) level->SetText(Misc::KsFormat(format, {std::to_string(OpeningLevel(open + n))}));
    }
}

int LockedPlaces::shownCount() const {
    int n = 0;
    for (const Node* t : tiles) n += t && t->states.create;
    return n;
}

}  // namespace Kestrow::Application
