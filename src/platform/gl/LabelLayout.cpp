/*
 * Turns a label's style and rect into whole screen pixels, asks TextRasterizer::fit for the size
 * and line breaks, and keeps the answer on the label. keyOf hashes the inputs of that fit, so one
 * comparison tells whether the kept answer still holds. place works apart from the cache: it is
 * plain alignment arithmetic on a block size the caller supplies.
 */
#include "platform/gl/LabelLayout.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gl/TextRasterizer.h"
#include "platform/ui/Label.h"

namespace platform {

namespace {

uint64_t keyOf(const Label& label, Vec2 size, float pxPerUnit) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint64_t v) {
        h ^= v;
        h *= 1099511628211ull;
    };
    auto bits = [](float f) {
        uint32_t u = 0;
        std::memcpy(&u, &f, sizeof u);
        return static_cast<uint64_t>(u);
    };
    for (char c : label.text) mix(static_cast<uint8_t>(c));
    mix(label.text.size());
    mix(bits(label.fontSize) | bits(pxPerUnit) << 32);
    mix(bits(size.x) | bits(size.y) << 32);
    // An outline that cannot be seen counts as width 0, so changing its width under a transparent
    // colour causes no new fit. The colour itself stays out of the key because it does not affect
    // the size.
    const bool outline = label.outlineColor.a > 0.0f && label.outlineWidth > 0.0f;
    mix(bits(outline ? label.outlineWidth : 0.0f) | static_cast<uint64_t>(label.bold) << 32 |
        static_cast<uint64_t>(label.wrap) << 33 | static_cast<uint64_t>(label.shrinkToFit) << 34);
    return h | 1;  // 0 stays "never fitted"
}

}  // namespace

float LabelLayout::designPixels(const Label& label, float pxPerUnit) {
    return label.fontSize * pxPerUnit;
}

Rect LabelLayout::place(const Label& label, const Rect& r, float w, float h) {
    const int col = static_cast<int>(label.alignment) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(label.alignment) / 3;  // 0 top, 1 middle, 2 bottom
    const float x = col == 0 ? r.x : col == 1 ? r.x + (r.width - w) * 0.5f : r.x + r.width - w;
    // y grows upwards: in a rect at y 0 with height 100, a block 20 high lands at 80 for top, 40
    // for middle and 0 for bottom.
    const float y = row == 0 ? r.y + r.height - h : row == 1 ? r.y + (r.height - h) * 0.5f : r.y;
    return {x, y, w, h};
}

const TextFit* LabelLayout::fit(TextRasterizer& text, const Label& label, Vec2 size, float pxPerUnit) {
    if (label.text.empty() || !text.available()) return nullptr;
    // A font that arrived since (the browser's lazily fetched one) makes every layout stale.
    const uint64_t key = keyOf(label, size, pxPerUnit) ^
                         static_cast<uint64_t>(text.fontChanges()) * 0x9E3779B97F4A7C15ull;
    // A kept layout without a positive pixelSize is a remembered failure: it yields null at once
    // and is not tried again until the key changes.
    if (label.layoutKey == key) return label.layout.pixelSize > 0 ? &label.layout : nullptr;
    label.layoutKey = key;
    label.layout = TextFit{};
    const float design = designPixels(label, pxPerUnit);
    const int designPx = std::max(4, static_cast<int>(std::lround(design)));
    const int minPx = label.shrinkToFit
                          ? std::max(4, static_cast<int>(std::ceil(design * Label::kMinFitScale - 0.01f)))
                          : designPx;
    const int outline = label.outlineColor.a > 0.0f && label.outlineWidth > 0.0f
                            ? std::max(1, static_cast<int>(std::lround(label.outlineWidth * pxPerUnit)))
                            : 0;
    // Whole pixels of the box; a rect without area keeps the text at its size.
    const int boxW = static_cast<int>(std::floor(size.x * pxPerUnit + 0.01f));
    // The 0.01 absorbs float error before the floor: 99.995 pixels count as 100, while 99.9 stay
    // 99.
    const int boxH = static_cast<int>(std::floor(size.y * pxPerUnit + 0.01f));
    TextFit f;
    const bool ok =
        boxW > 0 && boxH > 0
            ? text.fit(label.text, designPx, minPx, label.bold, outline, boxW, boxH, label.wrap, f)
            : text.fit(label.text, designPx, designPx, label.bold, outline, 1 << 20, 1 << 20, false, f);
    if (!ok) return nullptr;
    if (boxW <= 0 || boxH <= 0) f.fits = false;
    label.layout = f;
    return &label.layout;
}

}  // namespace platform
