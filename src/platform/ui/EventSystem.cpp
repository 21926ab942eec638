/*
 * Input calls only append to a queue; process() then replays it in order and updates one Pointer
 * record per id. For each entry a raycast finds the topmost object, the parent chain is searched
 * for a handler, and the event goes to that object's components. The press, drag and hover targets
 * chosen on a down or move are kept as plain pointers between frames, so forget() has to run for
 * an object before it is freed.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

namespace platform {

// The kind argument may combine several bits and one shared bit is enough for a match, which the
// hover and drag lookups rely on. A null object gives null, so a missed raycast can be passed
// straight in.
Object* findPointerHandler(Object* object, uint32_t kind) {
    for (Object* o = object; o; o = o->parent()) {
        for (const auto& c : o->components()) {
            if (c->isActiveAndEnabled() && (c->pointerHandlers() & kind)) return o;
        }
    }
    return nullptr;
}

// Unlike the lookup above, this takes exactly one kind: a combined mask would pass the handler
// test but reach the default case and call nothing. A null object is ignored, so callers needn't
// check for a missing press target.
void sendPointerEvent(Object* object, uint32_t kind, PointerEvent& event) {
    if (!object || object->isDestroyed()) return;
    const auto& comps = object->components();
    // Index loop: a handler may add components.
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (!c->isActiveAndEnabled() || !(c->pointerHandlers() & kind)) continue;
        switch (kind) {
            case kPointerDown:
                c->onPointerDown(event);
                break;
            case kPointerUp:
                c->onPointerUp(event);
                break;
            case kPointerClick:
                c->onPointerClick(event);
                break;
            case kPointerEnter:
                c->onPointerEnter(event);
                break;
            case kPointerExit:
                c->onPointerExit(event);
                break;
            case kBeginDrag:
                c->onBeginDrag(event);
                break;
            case kDrag:
                c->onDrag(event);
                break;
            case kEndDrag:
                c->onEndDrag(event);
                break;
            default:
                break;
        }
    }
}

EventSystem::EventSystem() {
    // Up to 64 events a frame fit without allocating; swapping and clearing keep both buffers'
    // capacity.
    queue_.reserve(64);
    processing_.reserve(64);
}

// Nothing changes until process() runs, so isPointerDown and pointerPosition still report the old
// state after this call. Ids are not checked here but when the entry is replayed.
void EventSystem::pointerDown(int id, Vec2 screen) {
    queue_.push_back({RawKind::Down, id, screen});
}
void EventSystem::pointerMove(int id, Vec2 screen) {
    queue_.push_back({RawKind::Move, id, screen});
}
void EventSystem::pointerUp(int id, Vec2 screen) {
    queue_.push_back({RawKind::Up, id, screen});
}

bool EventSystem::isPointerDown(int id) const {
    return id >= 0 && id < kMaxPointers && pointers_[static_cast<size_t>(id)].down;
}

bool EventSystem::anyPointerDown() const {
    return std::any_of(pointers_.begin(), pointers_.end(), [](const Pointer& p) { return p.down; });
}

Vec2 EventSystem::pointerPosition(int id) const {
    return id >= 0 && id < kMaxPointers ? pointers_[static_cast<size_t>(id)].position : Vec2{};
}

void EventSystem::process(Engine& engine) {
    // Emptied before the swap so that queue_ starts the frame with no stale entries.
    processing_.clear();
    processing_.swap(queue_);  // handlers may queue more input; it waits for the next frame
    for (const Raw& raw : processing_) {
        // An id outside 0 to 9 has no Pointer record, so its input is dropped.
        if (raw.id < 0 || raw.id >= kMaxPointers) continue;
        Pointer& p = pointers_[static_cast<size_t>(raw.id)];
        p.event.pointerId = raw.id;
        switch (raw.kind) {
            case RawKind::Down:
                handleDown(engine, p, raw.position);
                break;
            case RawKind::Move:
                handleMove(engine, p, raw.position);
                break;
            case RawKind::Up:
                handleUp(engine, p, raw.position);
                break;
        }
    }
    processing_.clear();
}

// Hover follows the handler, not the raw hit: moving between two children of one button changes
// pointerEnter but sends neither exit nor enter. An object handling just one of the two kinds
// still counts as hovered.
void EventSystem::updateHover(Pointer& p, Object* hit) {
    Object* target = findPointerHandler(hit, kPointerEnter | kPointerExit);
    p.event.pointerEnter = hit;
    if (target == p.hovered) return;
    Object* old = p.hovered;
    p.hovered = target;
    if (old) sendPointerEvent(old, kPointerExit, p.event);
    if (target) sendPointerEvent(target, kPointerEnter, p.event);
}

void EventSystem::handleDown(Engine& engine, Pointer& p, Vec2 pos) {
    if (p.down) handleUp(engine, p, p.position);  // a lost release: close the old press first
    PointerEvent& e = p.event;
    p.down = true;
    // Taken before p.position is overwritten, or the delta would always be zero.
    e.delta = pos - p.position;
    p.position = pos;
    e.position = pos;
    e.pressPosition = pos;
    Object* hit = raycast(engine, pos);
    updateHover(p, hit);
    e.rawPointerPress = hit;
    e.pointerPress = findPointerHandler(hit, kPointerDown);
    Object* clickTarget = findPointerHandler(hit, kPointerClick);
    // An object that handles clicks but not presses still takes the press, since handleUp only
    // clicks the object stored here.
    if (!e.pointerPress) e.pointerPress = clickTarget;
    e.eligibleForClick = true;
    e.dragging = false;
    // Any one of the three drag kinds makes an object the drag target; it is picked at press time
    // and kept while the pointer moves off it.
    e.pointerDrag = findPointerHandler(hit, kDrag | kBeginDrag | kEndDrag);
    sendPointerEvent(e.pointerPress, kPointerDown, e);
}

void EventSystem::handleMove(Engine& engine, Pointer& p, Vec2 pos) {
    PointerEvent& e = p.event;
    e.delta = pos - p.position;
    p.position = pos;
    e.position = pos;
    updateHover(p, raycast(engine, pos));
    if (!p.down || !e.pointerDrag) return;
    if (!e.dragging) {
        // Measured from the press point, not the last move. With a threshold of 10, an offset of
        // (6, 7) is about 9.2 and waits, while (6, 8) is exactly 10 and starts the drag.
        if ((pos - e.pressPosition).length() < dragThreshold) return;
        e.dragging = true;
        sendPointerEvent(e.pointerDrag, kBeginDrag, e);
        if (e.pointerPress && e.pointerPress != e.pointerDrag) {
            // The drag belongs to someone else (a scroll view over a button): release the press.
            sendPointerEvent(e.pointerPress, kPointerUp, e);
            // With the press cleared, handleUp sends this object neither a second up nor a click.
            e.eligibleForClick = false;
            e.pointerPress = nullptr;
        }
    }
    // The move that starts the drag sends both begin and drag, with only its own delta: after two
    // moves of 6 pixels the first drag event reports 6, not 12.
    sendPointerEvent(e.pointerDrag, kDrag, e);
}

void EventSystem::handleUp(Engine& engine, Pointer& p, Vec2 pos) {
    // Releases without a matching press are ignored, including their position.
    if (!p.down) return;
    PointerEvent& e = p.event;
    e.delta = pos - p.position;
    p.position = pos;
    e.position = pos;
    Object* hit = raycast(engine, pos);
    Object* press = e.pointerPress;
    sendPointerEvent(press, kPointerUp, e);
    Object* clickTarget = findPointerHandler(hit, kPointerClick);
    // A click needs the release to resolve to the same object that took the press, so lifting over
    // another child of the same button still clicks. If that object is also the drag target it
    // stays eligible after a drag, and gets up, click and end drag in that order.
    if (press && press == clickTarget && e.eligibleForClick) sendPointerEvent(press, kPointerClick, e);
    if (e.dragging && e.pointerDrag) sendPointerEvent(e.pointerDrag, kEndDrag, e);
    e.pointerPress = nullptr;
    e.rawPointerPress = nullptr;
    e.pointerDrag = nullptr;
    e.dragging = false;
    e.eligibleForClick = false;
    p.down = false;
    // A finger that lifts is no longer over anything; the mouse still is.
    updateHover(p, p.event.pointerId == kMouse ? hit : nullptr);
}

// Cleared silently: the object gets no exit, up or end drag event. The pointer itself stays down,
// so its later release is still processed.
void EventSystem::forget(Object& object) {
    for (Pointer& p : pointers_) {
        PointerEvent& e = p.event;
        if (p.hovered == &object) p.hovered = nullptr;
        if (e.pointerEnter == &object) e.pointerEnter = nullptr;
        if (e.rawPointerPress == &object) e.rawPointerPress = nullptr;
        if (e.pointerPress == &object) e.pointerPress = nullptr;
        if (e.pointerDrag == &object) {
            e.pointerDrag = nullptr;
            e.dragging = false;
        }
    }
}

bool EventSystem::raycastTree(Object& object, Vec2 screen, Object*& hit) const {
    // Returning early here, for a non-blocking group or for a missed mask skips the whole subtree.
    // Without a mask, children are tested even where they stick out of their parent's rect.
    if (!object.activeInHierarchy() || object.isDestroyed()) return false;
    if (const CanvasGroup* g = object.getComponent<CanvasGroup>();
        g && g->isActiveAndEnabled() && !g->blocksRaycasts)
        return false;
    const RectTransform* rt = object.getComponent<RectTransform>();
    if (rt && object.getComponent<RectMask>() && !rt->containsScreenPoint(screen)) return false;
    if (rt) {
        const Graphic* g = object.getComponent<Graphic>();
        if (g && g->isActiveAndEnabled() && g->raycastTarget && rt->containsScreenPoint(screen))
            hit = &object;
    }
    // Later siblings draw on top, so they win.
    for (Transform* c : object.transform().children()) raycastTree(c->object(), screen, hit);
    return hit != nullptr;
}

Object* EventSystem::raycast(Engine& engine, Vec2 screen) const {
    // Canvases by sort order, then creation order; the last hit is the topmost.
    constexpr int kMaxCanvases = 32;
    // A fixed array avoids allocating on each raycast; canvases past the 32nd are left out.
    std::array<Canvas*, kMaxCanvases> canvases{};
    int count = 0;
    // The active scene is collected first, so at equal sortOrder a canvas in the persistent scene
    // ends up on top.
    for (Scene* scene : {&engine.activeScene(), &engine.persistentScene()}) {
        for (const auto& o : scene->objects()) {
            // Only parentless objects are taken as roots; a nested canvas is reached through its
            // root's tree and gets no sorting of its own.
            if (o->parent() || !o->activeInHierarchy() || o->isDestroyed()) continue;
            Canvas* c = o->getComponent<Canvas>();
            if (c && c->isActiveAndEnabled() && count < kMaxCanvases)
                canvases[static_cast<size_t>(count++)] = c;
        }
    }
    // Insertion sort: stable, and unlike std::stable_sort it never asks for a buffer.
    for (int i = 1; i < count; ++i) {
        Canvas* c = canvases[static_cast<size_t>(i)];
        int j = i - 1;
        // The strict comparison keeps equal orders in place: 5, 0, 5 becomes 0, 5, 5 with the
        // first 5 still ahead of the other.
        for (; j >= 0 && canvases[static_cast<size_t>(j)]->sortOrder > c->sortOrder; --j)
            canvases[static_cast<size_t>(j + 1)] = canvases[static_cast<size_t>(j)];
        canvases[static_cast<size_t>(j + 1)] = c;
    }
    Object* hit = nullptr;
    for (int i = 0; i < count; ++i) {
        Object* canvasHit = nullptr;
        // A canvas with no hit leaves the result from the canvases below it, so the pointer passes
        // through its empty areas.
        if (raycastTree(canvases[static_cast<size_t>(i)]->object(), screen, canvasHit)) hit = canvasHit;
    }
    return hit;
}

}  // namespace platform
