/*
 * Routes a back press to the topmost shown popup or screen that wants it. Offer gathers the
 * canvases in drawing order, flattens their trees into one list of shown nodes and asks each from
 * the end until one accepts. PressClose is the helper that finds and clicks a node's own close
 * button.
 */
#include "framework/BackPress.h"

#include <algorithm>
#include <vector>

#include "framework/entities/Button.h"
#include "framework/popups/Popup.h"
#include "framework/screens/Screen.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/Transform.h"
#include "platform/ui/Canvas.h"

namespace Kestrow {

namespace {

Popups::Popup* popupOf(platform::Object& o) {
    return o.getComponent<Popups::Popup>();
}
Screens::Screen* screenOf(platform::Object& o) {
    return o.getComponent<Screens::Screen>();
}

// Shown popups and screens in drawing order.
void collect(platform::Object& o, std::vector<Node*>& out) {
    if (!o.activeInHierarchy() || o.isDestroyed()) return;
    // A parent is added before its children, so the backward walk in Offer asks a nested popup
    // before the one that contains it.
    if (Popups::Popup* p = popupOf(o); p && p->states.create) out.push_back(p);
    if (Screens::Screen* s = screenOf(o); s && s->states.create) out.push_back(s);
    for (platform::Transform* child : o.transform().children()) collect(child->object(), out);
}

Entities::Button* findClose(platform::Object& o, bool top) {
    if (!o.activeInHierarchy() || o.isDestroyed()) return nullptr;
    // Stops at nested popups and screens, whose close buttons belong to them. The top flag lets
    // the starting node through, since it is usually a popup or screen itself.
    if (!top && (popupOf(o) || screenOf(o))) return nullptr;
    // An object with this name but no Button does not end the search; its children are still
    // looked at.
    if (o.name() == "Close")
        if (auto* b = o.getComponent<Entities::Button>()) return b;
    for (platform::Transform* child : o.transform().children())
        if (Entities::Button* b = findClose(child->object(), false)) return b;
    return nullptr;
}

}  // namespace

bool BackPress::Offer(platform::Engine& engine) {
    // Canvases by sort order, then scene order, as they are drawn.
    std::vector<platform::Object*> roots;
    engine.activeScene().rootObjects(roots);
    engine.persistentScene().rootObjects(roots);
    // Also guarantees that the sort below finds a Canvas on every root it dereferences.
    std::erase_if(roots, [](platform::Object* o) {
        auto* c = o->getComponent<platform::Canvas>();
        return !c || !c->isActiveAndEnabled() || !o->activeInHierarchy();
    });
    // Stable, so roots with equal sortOrder keep the order gathered above: persistent roots stay
    // after those of the active scene and are asked first.
    std::stable_sort(roots.begin(), roots.end(), [](platform::Object* a, platform::Object* b) {
        return a->getComponent<platform::Canvas>()->sortOrder <
               b->getComponent<platform::Canvas>()->sortOrder;
    });
    std::vector<Node*> shown;
    for (platform::Object* root : roots) collect(*root, shown);
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
        auto* p = dynamic_cast<Popups::Popup*>(*it);
        auto* s = dynamic_cast<Screens::Screen*>(*it);
        // A node that returns false passes the press on to the next one down.
        if ((p && p->OnBack()) || (s && s->OnBack())) {
            LOG_DEBUG("back: taken by %s", (*it)->object().path().c_str());
            return true;
        }
    }
    return false;
}

bool BackPress::PressClose(Node& node) {
    Entities::Button* b = findClose(node.object(), true);
    if (!b) return false;
    // A close button still coming in (not yet pressable) holds the press: back must not fall
    // through to the screen below meanwhile.
    if (b->IsInteractable()) b->Click();
    return true;
}

}  // namespace Kestrow
