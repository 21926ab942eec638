/*
 * Brings up a game with the run scene loaded and gives tests short names for the objects they
 * reach into. The constructor registers the scene, loads it, lets frames pass and then looks up
 * the slope controller, which the plate and ball accessors go through.
 */
#pragma once

#include <memory>

#include "application/Controller.h"
#include "application/KsData.h"
#include "platform/Object.h"
#include "run/Character.h"
#include "run/Control.h"
#include "run/Elements.h"
#include "run/Environment.h"
#include "run/Generator.h"
#include "run/RunScene.h"
#include "run/SlopeController.h"
#include "run/generators/Plate.h"
#include "support/TestGame.h"

namespace run_test {

using Kestrow::Application::Controller;
using State = Controller::State;

// The run scene loaded headless, in MENU.
struct RunFixture {
    testing_support::TestGame game;
    Kestrow::Application::SlopeController* sc = nullptr;

    explicit RunFixture(uint32_t seed = 1) : game(true, seed) {
        Kestrow::Application::RegisterRunScene(game.engine());
        game.engine().scenes().load("Application");
        game.frames(12);
        platform::Object* o = game.find("SlopeController");
        // Stays null when the scene object is not found; plate() and ball() need it set, the other
        // accessors do not.
        sc = o ? o->getComponent<Kestrow::Application::SlopeController>() : nullptr;
    }
    Controller& root() { return *Controller::instance; }
    Kestrow::Application::KsData& counter() { return *Controller::instance->counter; }
    Kestrow::Application::Generators::Plate& plate() { return *sc->generator->components.plate; }
    Kestrow::Application::Character& ball() { return *sc->character; }
};

}  // namespace run_test
