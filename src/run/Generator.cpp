/*
 * Resets and extends the track through the generator components on its child objects.
 * UpdateComponents calls Create on all of them until none reports more work, with a cap of 10000
 * passes so that a component which never has enough cannot hang the frame.
 */
#include "run/Generator.h"

#include "application/Controller.h"
#include "platform/Object.h"
#include "run/generators/Components.h"

namespace Kestrow::Application {

using State = Controller::State;

// The flag marks the scan as done even if it found nothing, so children added after the first call
// are not picked up.
std::vector<Generators::Components*>& Generator::Children() {
    if (!collected_) {
        collected_ = true;
        for (platform::Transform* c : transform().children())
            if (auto* g = c->object().getComponent<Generators::Components>()) children_.push_back(g);
    }
    return children_;
}

void Generator::OnMenu() {
    State p = Controller::instance ? Controller::instance->p : State::NONE;
    if (p == State::NONE || p == State::GAME || p == State::FINISH || p == State::MERGED) Reset();
}

void Generator::OnGame() {
    State p = Controller::instance ? Controller::instance->p : State::NONE;
    if (p == State::FINISH || p == State::REVIVE) Reset();
}

void Generator::Reset() {
    for (Generators::Components* g : Children()) g->Reset();
}

void Generator::UpdateComponents() {
    // Each Create lays at most one piece; passes go on while any component wants more.
    for (int guard = 0; guard < 10000; ++guard) {
        bool more = false;
        for (Generators::Components* g : Children()) {
            g->Create();
            if (g->State()) more = true;
        }
        if (!more) break;
    }
}

}  // namespace Kestrow::Application
