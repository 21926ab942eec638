#pragma once

#include <gtest/gtest.h>

#include "application/Controller.h"
#include "application/GameDataModel.h"
#include "application/PersistData.h"
#include "application/notifications/ConNotifications.h"
#include "hub/HubScene.h"
#include "hub/MergedController.h"
#include "hub/ParkingManager.h"
#include "hub/ParkingPlace.h"
#include "hub/Plane.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "run/RunScene.h"
#include "support/TestGame.h"

namespace hub_screen_test {

// The whole hub scene "Menu" (and the run, to go there and back), driven through the pointer.
struct HubScene : ::testing::Test {
    testing_support::TestGame game;

    void SetUp() override {
        Kestrow::Application::RegisterHubScene(game.engine());
        Kestrow::Application::RegisterRunScene(game.engine());
    }
    // Loads the hub and lets it reach MERGED.
    void Load() {
        game.engine().scenes().load("Menu");
        game.seconds(0.5);
    }
    Kestrow::Application::ParkingManager* mgr() { return Kestrow::Application::ParkingManager::Instance; }
    Kestrow::Application::MergedController* hub() {
        return game.node<Kestrow::Application::MergedController>("MergedController");
    }
    Kestrow::GameDataModel& data() { return Kestrow::Application::Controller::instance->dao->GameData; }
    std::string scene() { return game.engine().activeScene().name(); }

    platform::Vec2 centre(platform::Object& o) {
        auto* rt = o.getComponent<platform::RectTransform>();
        return rt ? rt->screenRect().center() : platform::Vec2{};
    }
    // Drags the ball of place `from` to a screen point in a few frames, as a finger would.
    bool dragTo(int from, platform::Vec2 to) {
        Kestrow::Application::ParkingPlace* p = mgr()->GetPlace(from);
        if (!p || !p->GetPlane()) return false;
        platform::Vec2 start = centre(p->GetPlane()->object());
        auto& events = game.engine().events();
        events.pointerDown(0, start);
        game.frames(1);
        for (int i = 1; i <= 8; ++i) {
            events.pointerMove(0, {start.x + (to.x - start.x) * i / 8, start.y + (to.y - start.y) * i / 8});
            game.frames(1);
        }
        events.pointerUp(0, to);
        game.frames(1);
        return true;
    }
    bool dragBall(int from, int onto) { return dragTo(from, centre(mgr()->GetPlace(onto)->object())); }
    // The banner last raised, as its kind.
    bool bannerShown(Kestrow::Application::ConNotifications::Type type) {
        auto* n = hub()->controllers.notifications;
        return n && n->current && n->current == n->BannerOf(type);
    }
};

}  // namespace hub_screen_test
