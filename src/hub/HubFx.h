#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "framework/Node.h"
#include "platform/math/Color.h"
#include "platform/math/Vec2.h"

namespace platform {
class Object;
}

namespace Kestrow::Entities {
class Text;
}

namespace Kestrow::Application {

// The hub's moments on one layer above the places, the balls and the screen's captions: the
// merge burst (flash, ring and pieces in the ball's colours), the gift box that bursts open, and
// the floating "+N" gold labels of harvests and sales. Every piece is built once and reused in
// turn, and runs on tweens only: when the last one ends nothing on the layer moves.
class HubFx : public Node {
public:
    static constexpr int kPieces = 48;
    static constexpr int kFlashes = 4;
    static constexpr int kLabels = 16;
    static constexpr int kBoxes = 3;

    // Sizes (reference pixels), timings (seconds) and colours; the hub scene names its own.
    struct Tuning {
        int piecesPerMerge = 24;
        int piecesPerBox = 14;
        float pieceSize = 46, pieceSizeVariation = 0.5f;
        float pieceReachMin = 140, pieceReachMax = 300;
        float pieceFall = 90;  // pieces sink this far while they fade
        double pieceTime = 0.65;
        float flashSize = 360;
        double flashTime = 0.35;
        float ringSize = 300;
        double ringTime = 0.45;
        platform::Color flashColor{1.0f, 1.0f, 0.92f, 0.95f};
        float placePunch = 1.14f;  // the place's own scale at the burst's peak
        double placePunchTime = 0.09;
        float boxSquash = 1.28f;
        double boxSquashTime = 0.06;  // short: the ball pops out under it at once
        double boxBurstTime = 0.22;
        platform::Color boxConfettiA{1.0f, 0.31f, 0.42f, 1.0f};
        platform::Color boxConfettiB{1.0f, 0.89f, 0.36f, 1.0f};
        platform::Vec2 labelSize{340, 76};
        float labelFont = 50;
        float labelCoin = 58;
        float labelRise = 230;
        double labelTime = 0.95;
        float labelStartY = 40;  // above the place's centre
        // No label's top edge rises above this (the captions and timers stand there): labels of
        // the top row rise less, by labelMinRise at the least.
        float labelTopY = 1e9f;
        float labelMinRise = 50;
        float saleScale = 1.4f;
        // The coin sits left of the point, the amount runs right of it: kept inside the frame.
        float labelMinX = -460, labelMaxX = 330;
        platform::Color labelColor{1.0f, 0.86f, 0.22f, 1.0f};
        platform::Color labelOutline{0.5f, 0.27f, 0.0f, 1.0f};
    };

    Tuning tuning;

    // The layer filling `parent` (a full-frame rect), hidden pieces ready. It draws over what
    // comes before it among its siblings.
    static HubFx* build(platform::Object* parent, const Tuning& tuning);

    // A merge into a ball of `level` at `at` (the layer's coordinates); `place` gets a punch.
    void MergeBurst(platform::Vec2 at, int level, Node* place);
    // A gift box bursting open at `at`; `big` is the special box.
    void BoxOpen(platform::Vec2 at, bool big);
    // A "+N" label with a coin rising from `at`; `amount` is the formatted gold. A sale's label
    // is drawn larger than a harvest's.
    void GoldLabel(platform::Vec2 at, std::string_view amount, bool sale = false);

    // Pieces still moving (for tests and the redraw check).
    int ActivePieces() const;
    int ActiveLabels() const;

private:
    struct Label {
        Node* root = nullptr;
        Entities::Text* text = nullptr;
    };
    void Burst(platform::Vec2 at, int count, platform::Color a, platform::Color b, float reachScale);
    void Flash(platform::Vec2 at, platform::Color color, float size);
    Node* NextPiece();
    float Rand01();
    float RandIn(float a, float b);

    std::array<Node*, kPieces> pieces_{};
    std::array<Node*, kFlashes> flashes_{};
    std::array<Node*, kFlashes> rings_{};
    std::array<Label, kLabels> labels_{};
    std::array<Node*, kBoxes> smallBoxes_{};
    std::array<Node*, kBoxes> bigBoxes_{};
    int nextPiece_ = 0, nextFlash_ = 0, nextLabel_ = 0, nextBox_ = 0;
    char labelText_[40] = {};
    uint32_t seed_ = 0x9E3779B9u;
};

}  // namespace Kestrow::Application
