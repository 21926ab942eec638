/*
 * Lays gems on a slope as it is created, one at most per anchor, each taken from the coin pool and
 * parented to the slope.
 */
#include "run/entities/Slope.h"

#include "application/Controller.h"
#include "application/KsData.h"
#include "framework/Math.h"
#include "framework/Pool.h"
#include "platform/Object.h"
#include "run/Elements.h"
#include "run/SlopeController.h"

namespace Kestrow::Application::Entities {

void Slope::OnCreate() {
    Piece::OnCreate();
    // Drops the pointers left from an earlier use; it does not destroy those gems.
    coins.clear();
    if (!controller || !controller->elements) return;
    KsData* counter = Controller::instance ? Controller::instance->counter : nullptr;
    bool endless = counter && counter->gameType == KsData::GameType::ENDLESS;
    // One draw serves as the chance at every anchor outside ENDLESS: 15 means about 15 in 100 at
    // each, so some slopes are nearly bare.
    int a = Math::Random(0, 30);
    for (platform::Object* anchor : poss) {
        if (!(endless ? Math::Probably(100) : Math::Probably(a))) continue;
        Kestrow::Node* gem = controller->elements->coin->Create();
        if (!gem) continue;
        gem->transform().setParent(&transform());
        gem->transform().setLocalPosition(anchor->transform().localPosition());
        gem->transform().setLocalRotation(anchor->transform().localRotation());
        gem->transform().setLocalScale({2, 2, 2});
        coins.push_back(gem);
    }
}

}  // namespace Kestrow::Application::Entities
