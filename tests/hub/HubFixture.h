#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "application/Controller.h"
#include "application/GameDataModel.h"
#include "application/PersistData.h"
#include "hub/ParkingLayout.h"
#include "hub/ParkingManager.h"
#include "hub/ParkingPlace.h"
#include "platform/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/TestGame.h"

namespace hub_test {

// A booted game with the hub's parking area under a canvas, as the hub scene assembles it.
struct HubFixture : ::testing::Test {
    testing_support::TestGame game;
    Kestrow::Application::ParkingManager* mgr = nullptr;
    platform::Object* canvas = nullptr;
    std::vector<int> notices;

    void SetUp() override {
        canvas = game.engine().createObject("Canvas");
        canvas->addComponent<platform::Canvas>();
        canvas->addComponent<platform::RectTransform>();
        mgr = Kestrow::Application::ParkingLayout::Build(game.engine(), canvas);
        mgr->hooks.showNotification = [this](int t) { notices.push_back(t); };
        mgr->hooks.isMergedState = [] { return true; };
    }
    // Called by each test once it has set up the record.
    void Start() {
        mgr->InitData();
        game.frames(1);
    }
    Kestrow::GameDataModel& data() { return Kestrow::Application::Controller::instance->dao->GameData; }
    int level(int place) { return data().plantLvs[static_cast<size_t>(place)]; }
    // Screen offset from the centre of place `from` to the centre of the recycle bin.
    platform::Vec2 toBin(int from) {
        auto centre = [](platform::Object& o) {
            return o.getComponent<platform::RectTransform>()->screenRect().center();
        };
        platform::Vec2 a = centre(mgr->places[from]->object());
        platform::Vec2 b = centre(mgr->nodeRecycle->object());
        return {b.x - a.x, b.y - a.y};
    }
};

}  // namespace hub_test
