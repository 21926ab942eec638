/*
 * Ties track pieces to the environment and the ball's progress. Creation hangs a piece under the
 * track's parent and copies its theme texture; during a game, Update then compares its z with the
 * ball's and recycles it.
 */
#include "run/Element.h"

#include "application/Controller.h"
#include "platform/Object.h"
#include "platform/render/Renderer.h"
#include "run/Character.h"
#include "run/Environment.h"
#include "run/SlopeController.h"
#include "run/UICorlorController.h"

namespace Kestrow::Application {

void Element::OnCreate() {
    AttachToTrack();
    UpdateTexture();
}

void Element::AttachToTrack() {
    if (!controller || !controller->environment || !controller->environment->parent) return;
    platform::Transform& target = controller->environment->parent->transform();
    if (transform().parent() != &target) transform().setParent(&target);
}

void Element::UpdateTexture() {
    if (themeSlot == ThemeSlot::NONE || !controller || !controller->uiColorController) return;
    const platform::Material& shared = controller->uiColorController->Material(themeSlot);
    // Only the texture is copied, so each renderer keeps the rest of its own material. Entries in
    // themed must not be null.
    for (platform::Renderer* r : themed) r->material.texture = shared.texture;
}

bool Element::IsBehind(float ballZ) const {
    // At the default 100 and ball z 250, a piece at 150 stays and one at 149 goes.
    return transform().position().z < ballZ - static_cast<float>(lengthOfDeath);
}

void Element::Recycle() {
    platform::Transform& t = transform();
    // Children move out of the list as they are recycled: walk it from the back.
    for (int i = t.childCount(); i-- > 0;) {
        // One Destroy may remove several children, leaving i past the end.
        if (i >= t.childCount()) continue;
        platform::Object& child = t.child(i)->object();
        // Children without states.pool are not destroyed here.
        if (auto* node = child.getComponent<Kestrow::Node>(); node && node->states.pool) node->Destroy(true);
    }
    Destroy(true);
}

void Element::Update() {
    if (!states.create || !controller) return;
    Controller* root = Controller::instance;
    if (!root || root->state != Controller::State::GAME) return;
    Character* ball = controller->character;
    // The ball is itself an Element and must not recycle itself.
    if (!ball || ball == static_cast<Element*>(this)) return;
    if (IsBehind(ball->transform().position().z)) Recycle();
}

}  // namespace Kestrow::Application
