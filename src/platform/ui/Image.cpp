/*
 * Copies the sprite's pixel width and height into the rect's sizeDelta, leaving it unchanged when
 * the sprite data or RectTransform is null.
 */
#include "platform/ui/Image.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/assets/Resources.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void Image::setNativeSize() {
    const SpriteData* s = engine().resources().sprite(sprite);
    RectTransform* rt = object().getComponent<RectTransform>();
    if (!s || !rt) return;
    rt->sizeDelta = {static_cast<float>(s->width), static_cast<float>(s->height)};
}

}  // namespace platform
