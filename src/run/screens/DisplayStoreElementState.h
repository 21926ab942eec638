#pragma once

#include <string>

#include "application/ui/UiDescriptions.h"
#include "framework/Node.h"

namespace platform {
class Object;
}

namespace Kestrow::Entities {
class Text;
}

namespace Kestrow::Application {

class Item;

// One of a store card's condition or state badges (price, videos left, missions, social page,
// owned, in use).
class DisplayStoreElementState : public Node {
public:
    Kestrow::Entities::Text* text = nullptr;

    // A hidden badge: a pill with an icon (may be empty) and a label.
    static DisplayStoreElementState* build(platform::Object* parent, std::string name, const char* sprite,
                                           const char* icon, const Ui::Place& place);

    using Node::Create;
    // Shows the badge with the videos left (video items) or the price.
    void Create(const Item& item);
};

}  // namespace Kestrow::Application
