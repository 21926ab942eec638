/*
 * Hands out copies of one template and takes them back for reuse. Create moves index onto the next
 * slot, growing the list through CreateElement when no idle copy is left, and Destroy swaps a
 * returned copy behind the live ones. Slots 0 to index are live and those above are idle, and a
 * node's poolIndex has to follow its slot, because Destroy is given that position and not the
 * node.
 */
#include "framework/Pool.h"

#include <utility>

#include "framework/Node.h"
#include "framework/Node_Pause.h"
#include "platform/Log.h"
#include "platform/Object.h"

namespace Kestrow {

Node* Pool::Create() {
    // With index 0 and capacity 2 the idle copy in slot 1 is reused; with index 1, slot 2 is
    // missing, so CreateElement appends it and capacity becomes 3.
    parameters.index += 1;
    parameters.count += 1;
    if (parameters.index >= parameters.capacity) CreateElement();
    if (parameters.index >= static_cast<int>(elements.size())) {
        // The template made nothing usable: undo, so the counters stay true.
        parameters.index -= 1;
        parameters.count -= 1;
        return nullptr;
    }
    Node* node = elements[static_cast<size_t>(parameters.index)];
    node->Create(true);
    return node;
}

void Pool::CreateElement() {
    if (!reference) {
        LOG_ERROR("pool '%s' has no template", object().name().c_str());
        return;
    }
    platform::Object* copy = engine().instantiate(reference, &object());
    Node* node = copy ? copy->getComponent<Node>() : nullptr;
    if (!node) {
        LOG_ERROR("pool '%s': template made no node", object().name().c_str());
        if (copy) copy->destroy();
        return;
    }
    elements.push_back(node);
    node->states.pool = true;
    node->pool = this;
    // capacity is not yet raised, so it equals the slot that push_back just filled.
    node->poolIndex = parameters.capacity;
    parameters.capacity += 1;
}

void Pool::Destroy(int i) {
    if (parameters.index < 0) return;
    if (i < 0 || i > parameters.index) return;  // not a live copy of this pool
    size_t a = static_cast<size_t>(i);
    size_t b = static_cast<size_t>(parameters.index);
    // With index 3, Destroy(1) swaps slots 1 and 3 and lowers index to 2, so the returned copy is
    // the next one Create takes.
    std::swap(elements[a], elements[b]);
    elements[a]->poolIndex = i;
    elements[b]->poolIndex = parameters.index;
    parameters.count -= 1;
    parameters.index -= 1;
}

Node* Pool::Element() {
    return parameters.index >= 0 ? elements[static_cast<size_t>(parameters.index)] : nullptr;
}

Node* Pool::Element(int i) {
    // Idle slots are reachable too, since the bound is the list size and not index.
    return i >= 0 && i < static_cast<int>(elements.size()) ? elements[static_cast<size_t>(i)] : nullptr;
}

void Pool::RecycleAll() {
    for (Node* node : elements) {
        if (!node->states.create) continue;
        node->states.pool = false;
        node->Destroy(false);
        node->states.pool = true;
        // Index is lowered here without a swap, which would reorder the list under this loop.
        parameters.index -= 1;
    }
    parameters.count = 0;
}

void Pool::Clear() {
    // Has to come first, as it walks the list that is emptied below.
    RecycleAll();
    parameters.index = -1;
    elements.clear();
    parameters.count = 0;
    parameters.capacity = 0;
}

void Pool::Pause() {
    for (int i = 0; i <= parameters.index; ++i) Node_Pause::Pause(elements[static_cast<size_t>(i)]);
}

void Pool::Resume() {
    for (int i = 0; i <= parameters.index; ++i) Node_Pause::Resume(elements[static_cast<size_t>(i)]);
}

}  // namespace Kestrow
