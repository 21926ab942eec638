#pragma once

#include <string>
#include <string_view>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/math/Vec2.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace Kestrow::Entities {
class Text;
class Button;
}  // namespace Kestrow::Entities

namespace Kestrow::Application {

// Small factories for the hub's UI objects, so the builders read as layouts.
class HubWidgets {
public:
    // An object with a centred rect of `size` at `pos` (anchored to the parent's centre).
    static platform::Object* Rect(platform::Engine& e, platform::Object* parent, std::string name,
                                  platform::Vec2 pos, platform::Vec2 size);
    // A rect that fills its parent.
    static platform::Object* Fill(platform::Engine& e, platform::Object* parent, std::string name);
    static platform::Image& AddImage(platform::Object* o, std::string_view sprite, bool raycast = false);
    static platform::Label& AddLabel(platform::Object* o, std::string_view text, float fontSize);
    // A node with a label: the framework's text entity.
    static Entities::Text* MakeText(platform::Engine& e, platform::Object* parent, std::string name,
                                    platform::Vec2 pos, platform::Vec2 size, float fontSize,
                                    std::string_view text = {});
    // A button with a sprite and a caption; autocreated (shown).
    static Entities::Button* MakeButton(platform::Engine& e, platform::Object* parent, std::string name,
                                        platform::Vec2 pos, platform::Vec2 size, std::string_view sprite,
                                        std::string_view caption = {});
};

}  // namespace Kestrow::Application
