/*
 * Builds the object tree of the parking area and wires its parts into one manager, which it
 * returns. The tree holds the places, the bin, the parent of planes and boxes, the pools, the
 * effects and the sound sources. Nothing here reads the player's record: places start at x 0 and
 * the pools only receive their templates, and the manager gives both their content once InitData
 * runs.
 */
#include "hub/ParkingLayout.h"

#include "application/I18NManager.h"
#include "application/ui/UiFactory.h"
#include "framework/Pool.h"
#include "framework/entities/Text.h"
#include "hub/GiftBox.h"
#include "hub/LockedPlaces.h"
#include "hub/ParkingManager.h"
#include "hub/ParkingPlace.h"
#include "hub/Plane.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace Kestrow::Application {

namespace {
// Makes a pool on its own child object. The prefab is a function that builds one item, and the
// pool keeps it to create items on demand.
Pool* MakePool(platform::Object* parent, const char* name, platform::Prefab prefab) {
    platform::Object* o = Ui::UiFactory::MakeFill(parent, name);
    auto& pool = o->addComponent<Pool>();
    pool.reference = std::move(prefab);
    return &pool;
}

platform::Object* GoldLabel(platform::Engine& e, platform::Object* parent) {
    platform::Engine::Batch batch(e);
    platform::Object* o = Ui::UiFactory::MakeRect(parent, "GoldLabel", {0, 0}, {300, 70});
    auto& label = Ui::UiFactory::AddLabel(o, "", 48);
    label.color = platform::Color{1.0f, 0.85f, 0.2f, 1.0f};
    // A warm rim: a fading label turns paler, not into dark text over the balls.
    label.outlineColor = platform::Color{0.55f, 0.3f, 0.0f, 1.0f};
    // The label above carries the look; the Text component is added so that framework code can
    // handle the pooled object as a node with text.
    o->addComponent<Entities::Text>();
    return o;
}

platform::ParticleSystem* MakeEffect(platform::Engine& e, platform::Object* parent, const char* name) {
    platform::Object* o = e.createObject(name, parent);
    auto& ps = o->addComponent<platform::ParticleSystem>();
    // Neither plays by itself nor repeats, so an effect runs once each time it is started.
    ps.playOnAwake = false;
    ps.looping = false;
    return &ps;
}
}  // namespace

ParkingManager* ParkingLayout::Build(platform::Engine& engine, platform::Object* canvas) {
    // Uses the default positions and sizes declared in Spots.
    return Build(engine, canvas, Spots{});
}

ParkingManager* ParkingLayout::Build(platform::Engine& engine, platform::Object* canvas, const Spots& spots) {
    // Groups the creation of the whole tree into one batch, which lasts until the function
    // returns.
    platform::Engine::Batch batch(engine);
    platform::Object* root = Ui::UiFactory::MakeFill(canvas, "Parking");
    auto& mgr = root->addComponent<ParkingManager>();
    platform::Object* placesParent = Ui::UiFactory::MakeFill(root, "Places");
    // The locked places get the same rows and size as the real ones, so the two line up, and they
    // need the manager set by hand.
    LockedPlaces::build(placesParent, spots.placeY, spots.placeSize)->parkingMgr = &mgr;
    for (int i = 0; i < ParkingManager::kPlaces; ++i) {
        // The x is 0 for now, because it depends on how many places are open; ResetPlanePosition
        // sets it later and keeps this y.
        mgr.places[i] = ParkingPlace::build(engine, placesParent, i, 0, spots.placeY[i], spots.placeSize);
    }
    platform::Object* bin =
        Ui::UiFactory::MakeRect(root, "Recycle", spots.recycle, {spots.recycleSize, spots.recycleSize});
    Ui::UiFactory::AddImage(bin, "UI/recycle_bin");
    Ui::UiFactory::MakeLabel(bin, {.name = "Caption",
                                   .text = I18NManager::Key("SELL"),
                                   .localize = true,
                                   .size = Ui::TextSize::Caption,
                                   .color = Ui::UiStyle::white,
                                   .outline = true,
                                   .place = {{0.5f, 0.0f}, {0, 4}, {spots.recycleSize + 40, 36}}});
    // The manager holds the bin as a node and derives the drop area from its position in
    // ResetRects.
    auto& binNode = bin->addComponent<Node>();
    binNode.autocreate = true;
    mgr.nodeRecycle = &binNode;
    platform::Object* units = Ui::UiFactory::MakeFill(root, "Units");
    auto& unitsNode = units->addComponent<Node>();
    unitsNode.autocreate = true;
    // Planes and boxes are moved under this node when taken from their pools, so they do not live
    // inside a place.
    mgr.nodeParent = &unitsNode;
    mgr.poolPlane = MakePool(root, "PoolPlane",
                             [](platform::Engine& e, platform::Object* p) { return Plane::build(e, p); });
    // The two box pools differ only in the last argument of build. TakeBox draws special boxes
    // from the big pool and ordinary ones from this one.
    mgr.poolSmallBox = MakePool(root, "PoolSmallBox", [](platform::Engine& e, platform::Object* p) {
        return GiftBox::build(e, p, false);
    });
    mgr.poolBigBox = MakePool(root, "PoolBigBox", [](platform::Engine& e, platform::Object* p) {
        return GiftBox::build(e, p, true);
    });
    mgr.poolTextGold = MakePool(root, "PoolTextGold", GoldLabel);
    mgr.psMerge = MakeEffect(engine, root, "PsMerge");
    mgr.psSpeedUp = MakeEffect(engine, root, "PsSpeedUp");
    mgr.psGoldRain = MakeEffect(engine, root, "PsGoldRain");
    // The economy's sounds, one source each so that they may overlap.
    for (auto [source, clip] :
         {std::pair{&mgr.audioMerge, "Sounds/merge"}, std::pair{&mgr.audioOpenBox, "Sounds/boxOpen"},
          std::pair{&mgr.audioDropBox, "Sounds/boxDrop"},
          std::pair{&mgr.audioRemoveUnit, "Sounds/recycle"}}) {
        // The source pointers lead to the manager's own fields, so one loop can add a source, give
        // it its clip and store it in the right field.
        auto& s = root->addComponent<platform::AudioSource>();
        s.clip = clip;
        *source = &s;
    }
    return &mgr;
}

}  // namespace Kestrow::Application
