/*
 * Plays the hub's short effects: flashes with rings, flying pieces, opening boxes and rising gold
 * amounts. The nodes are made once in build and wait hidden in fixed pools. An effect takes the
 * next node in turn, stops its old tweens, resets what the last use left behind and starts several
 * sequences that run side by side, one of which hides the node at the end. When effects come
 * faster than a pool goes round, the oldest node is cut short and used again. MergeBurst and
 * BoxOpen are put together from Flash and Burst.
 */
#include "hub/HubFx.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "application/ui/UiFactory.h"
#include "content/BallCatalog.h"
#include "framework/Node_Color.h"
#include "framework/Node_Position.h"
#include "framework/Node_Rotation.h"
#include "framework/Node_Scale.h"
#include "framework/Tweener_Color.h"
#include "framework/Tweener_Delay.h"
#include "framework/Tweener_Misc.h"
#include "framework/Tweener_Move.h"
#include "framework/Tweener_Rotate.h"
#include "framework/Tweener_Scale.h"
#include "framework/entities/Text.h"
#include "platform/Object.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace Kestrow::Application {

using namespace Ui;
using platform::Ease;

namespace {

bool Busy(const Node* n) {
    return n && n->states.create;
}

// Automatic creation is turned off as well as the object itself, so a pooled node stays hidden
// until an effect calls Create on it.
Node* Hidden(Node* n) {
    n->autocreate = false;
    n->object().setActive(false);
    return n;
}

}  // namespace

HubFx* HubFx::build(platform::Object* parent, const Tuning& tuning) {
    platform::Object* o = UiFactory::MakeRect(parent, "HubFx", {{0.5f, 0.5f}, {}, UiStyle::reference});
    o->getComponent<platform::RectTransform>()->stretch();
    auto& fx = o->addComponent<HubFx>();
    fx.CacheComponents();
    fx.autocreate = true;
    fx.tuning = tuning;
    const float box = 230;
    for (int i = 0; i < kBoxes; ++i) {
        for (bool big : {false, true}) {
            Node* b = Hidden(UiFactory::MakeIcon(o, {.name = big ? "BigBox" : "SmallBox",
                                                     .sprite = big ? "UI/gift_big" : "UI/gift_small",
                                                     .place = {{0.5f, 0.5f}, {}, {box, box}}}));
            (big ? fx.bigBoxes_ : fx.smallBoxes_)[static_cast<size_t>(i)] = b;
        }
    }
    for (int i = 0; i < kFlashes; ++i) {
        fx.rings_[static_cast<size_t>(i)] =
            Hidden(UiFactory::MakeIcon(o, {.name = "Ring",
                                           .sprite = UiStyle::glow,
                                           .place = {{0.5f, 0.5f}, {}, {tuning.ringSize, tuning.ringSize}}}));
        fx.flashes_[static_cast<size_t>(i)] = Hidden(
            UiFactory::MakeIcon(o, {.name = "Flash",
                                    .sprite = UiStyle::glow,
                                    .place = {{0.5f, 0.5f}, {}, {tuning.flashSize, tuning.flashSize}}}));
    }
    for (int i = 0; i < kPieces; ++i) {
        // Every third piece a star, the rest confetti tinted in the ball's colours.
        const bool star = i % 3 == 2;
        // Pieces 2, 5, 8 and so on are the stars. Burst finds them again with the same test on the
        // index, so the two must be changed together.
        fx.pieces_[static_cast<size_t>(i)] = Hidden(
            UiFactory::MakeIcon(o, {.name = "Piece",
                                    .sprite = star ? "UI/star" : "UI/confetti",
                                    .place = {{0.5f, 0.5f}, {}, {tuning.pieceSize, tuning.pieceSize}}}));
    }
    for (int i = 0; i < kLabels; ++i) {
        Label& l = fx.labels_[static_cast<size_t>(i)];
        l.root = Hidden(UiFactory::MakeGroup(o, "GoldLabel", {{0.5f, 0.5f}, {}, tuning.labelSize}));
        l.root->object().addComponent<platform::CanvasGroup>();
        l.root->CacheComponents();
        const float w = tuning.labelSize.x;
        // The coin left of the centre, the amount from the coin's right edge: "+N" reads beside
        // its coin, never over it.
        UiFactory::MakeIcon(
            &l.root->object(),
            {.name = "Coin",
             .sprite = UiStyle::coin,
             .place = {{0.5f, 0.5f}, {-tuning.labelCoin * 0.7f, 0}, {tuning.labelCoin, tuning.labelCoin}}});
        // For a label 300 wide with a coin of 60, the coin's right edge is at -12 and the text
        // starts at -9. The text is then 150 + 9 = 159 wide with its centre at 70.5, and so ends
        // exactly at the label's right edge, 150.
        const float textLeft = -tuning.labelCoin * 0.15f;
        const float textWidth = w / 2 - textLeft;
        l.text = UiFactory::MakeText(&l.root->object(), "Amount", {textLeft + textWidth / 2, 0},
                                     {textWidth, tuning.labelSize.y}, tuning.labelFont);
        if (auto* label = l.text->object().getComponent<platform::Label>()) {
            label->alignment = platform::TextAlign::Left;
            label->color = tuning.labelColor;
            label->outlineColor = tuning.labelOutline;
            label->wrap = false;
        }
    }
    return &fx;
}

// The layer's own draws: the game's random stream stays the economy's alone.
float HubFx::Rand01() {
    // A xorshift step: the seed must not be zero, because zero would stay zero for good. The low
    // 24 bits divided by 2 to the 24th fit a float exactly, so the result can be 0 but never
    // reaches 1.
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    return static_cast<float>(seed_ & 0xFFFFFF) / static_cast<float>(0x1000000);
}

float HubFx::RandIn(float a, float b) {
    return a + (b - a) * Rand01();
}

// Hands out the pieces in turn and moves the index on, so anything that depends on the index must
// be read before the call.
Node* HubFx::NextPiece() {
    Node* p = pieces_[static_cast<size_t>(nextPiece_)];
    nextPiece_ = (nextPiece_ + 1) % kPieces;
    return p;
}

void HubFx::Flash(platform::Vec2 at, platform::Color color, float size) {
    const size_t i = static_cast<size_t>(nextFlash_);
    nextFlash_ = (nextFlash_ + 1) % kFlashes;
    const Tuning& t = tuning;
    Node* f = flashes_[i];
    Node* r = rings_[i];
    for (Node* n : {f, r}) {
        // Old tweens go first. A fade or a Destroy left from the previous use would otherwise act
        // on the new flash and hide it too early.
        n->StopTweens(false);
        n->Create(true);
        Node_Position::SetPosition(n, at.x, at.y);
        Node_Rotation::SetRotation(n, 0, 0, RandIn(0, 30));
    }
    // A white core that blooms and fades fast, and a ring in the ball's colour that spreads.
    Node_Color::SetColor(f, t.flashColor);
    // The icon was built flashSize wide, so the scale is a ratio. With flashSize 200 and size 300
    // the flash grows from 0.525 to 1.5.
    Node_Scale::SetScale(f, 0.35f * size / t.flashSize);
    f->Sequence({Tweener_Scale::Scale(f, t.flashTime, size / t.flashSize).setEase(Ease::OutCubic)});
    // The wait of 30 percent and the fade of 70 percent together last flashTime, so the flash is
    // gone just as it reaches full size, and only then is the node released.
    f->Sequence({Tweener_Delay::Delay(f, t.flashTime * 0.3), Tweener_Color::Fade(f, t.flashTime * 0.7, 0.0f),
                 Tweener_Misc::Finish(f, [f] { f->Destroy(true); })});
    Node_Color::SetColor(r, color.withAlpha(0.9f));
    Node_Scale::SetScale(r, 0.5f);
    r->Sequence({Tweener_Scale::Scale(r, t.ringTime, 1.9f).setEase(Ease::OutQuad)});
    r->Sequence(
        {Tweener_Color::Fade(r, t.ringTime, 0.0f), Tweener_Misc::Finish(r, [r] { r->Destroy(true); })});
}

void HubFx::Burst(platform::Vec2 at, int count, platform::Color a, platform::Color b, float reachScale) {
    const Tuning& t = tuning;
    for (int k = 0; k < count; ++k) {
        // Read before NextPiece moves the index: at index 5 the remainder is 2, so the piece about
        // to be taken is a star.
        const bool star = nextPiece_ % 3 == 2;  // stars keep their own gold
        Node* p = NextPiece();
        p->StopTweens(false);
        p->Create(true);
        // The circle is cut into count equal sectors with one piece in each, so the burst looks
        // even though it is random. With 8 pieces a sector is 45 degrees, and piece 2 flies at an
        // angle between 90 and 126 degrees.
        const float angle = 2.0f * std::numbers::pi_v<float> * (static_cast<float>(k) + Rand01() * 0.8f) /
                            static_cast<float>(count);
        const float reach = RandIn(t.pieceReachMin, t.pieceReachMax) * reachScale;
        const float size = 1.0f + RandIn(-t.pieceSizeVariation, t.pieceSizeVariation);
        Node_Position::SetPosition(p, at.x, at.y);
        Node_Scale::SetScale(p, size);
        Node_Rotation::SetRotation(p, 0, 0, RandIn(0, 360));
        Node_Color::SetColor(p, star ? platform::Color::white() : (k % 2 ? a : b));
        // The piece flies outward for 60 percent of this time and drops for the other 40. The fade
        // starts at 45 percent and ends with the fall, so the piece is already fading when it
        // begins to drop.
        const double time = t.pieceTime * RandIn(0.8f, 1.15f);
        p->Sequence({Tweener_Move::MoveBy(p, time * 0.6, reach * std::cos(angle), reach * std::sin(angle))
                         .setEase(Ease::OutCubic),
                     Tweener_Move::MoveBy(p, time * 0.4, 0, -t.pieceFall).setEase(Ease::InQuad)});
        p->Sequence({Tweener_Rotate::RotateBy(p, time, RandIn(-400, 400))});
        p->Sequence({Tweener_Delay::Delay(p, time * 0.45), Tweener_Color::Fade(p, time * 0.55, 0.0f),
                     Tweener_Misc::Finish(p, [p] { p->Destroy(true); })});
    }
}

void HubFx::MergeBurst(platform::Vec2 at, int level, Node* place) {
    const content::BallLook& look = content::BallCatalog::look(level);
    Flash(at, look.base, tuning.flashSize);
    Burst(at, tuning.piecesPerMerge, look.base, look.accent, 1.0f);
    if (place) {
        // The place kicks under the new ball: a short punch that settles back to rest.
        place->StopTween("Punch");
        // A second merge may come while the place is still enlarged. Going back to 1 makes each
        // punch start from rest, and the name lets that one sequence be stopped without touching
        // other tweens on the place.
        Node_Scale::SetScale(place, 1.0f);
        place->Sequence(
            {Tweener_Scale::Scale(place, tuning.placePunchTime, tuning.placePunch).setEase(Ease::OutQuad),
             Tweener_Scale::Scale(place, tuning.placePunchTime * 2.5, 1.0f).setEase(Ease::OutBack),
             Tweener_Misc::Name(place, "Punch")});
    }
}

void HubFx::BoxOpen(platform::Vec2 at, bool big) {
    auto& boxes = big ? bigBoxes_ : smallBoxes_;
    Node* b = boxes[static_cast<size_t>(nextBox_)];
    nextBox_ = (nextBox_ + 1) % kBoxes;
    const Tuning& t = tuning;
    b->StopTweens(false);
    b->Create(true);
    Node_Position::SetPosition(b, at.x, at.y);
    Node_Scale::SetScale(b, 1.0f);
    // The previous use ended with the box faded to zero and enlarged, so fade, scale and rotation
    // are all put back before it is shown again.
    Node_Color::SetFade(b, 1.0f);
    Node_Rotation::SetRotation(b, 0, 0, 0);
    // The box squashes, springs up and bursts: the ball pops out where it stood.
    b->Sequence({Tweener_Scale::Scale(b, t.boxSquashTime, t.boxSquash, 1.0f / t.boxSquash, 1.0f)
                     .setEase(Ease::OutQuad),
                 Tweener_Scale::Scale(b, t.boxSquashTime, 0.85f, 1.2f, 1.0f).setEase(Ease::OutQuad),
                 Tweener_Misc::Finish(b,
                                      [this, at, big] {
                                          // Runs after the two squash steps, and the point and
                                          // size are captured by value because BoxOpen has long
                                          // returned by then.
                                          Flash(at, big ? tuning.boxConfettiB : tuning.boxConfettiA,
                                                tuning.flashSize);
                                          Burst(at, tuning.piecesPerBox, tuning.boxConfettiA,
                                                tuning.boxConfettiB, big ? 1.2f : 0.9f);
                                      }),
                 Tweener_Scale::Scale(b, t.boxBurstTime, 1.6f).setEase(Ease::OutCubic)});
    // The delay equals the two squash steps, so the box begins to fade at the moment the flash and
    // the pieces appear, while the other sequence is still enlarging it.
    b->Sequence({Tweener_Delay::Delay(b, t.boxSquashTime * 2), Tweener_Color::Fade(b, t.boxBurstTime, 0.0f),
                 Tweener_Misc::Finish(b, [b] { b->Destroy(true); })});
}

void HubFx::GoldLabel(platform::Vec2 at, std::string_view amount, bool sale) {
    Label& l = labels_[static_cast<size_t>(nextLabel_)];
    nextLabel_ = (nextLabel_ + 1) % kLabels;
    const Tuning& t = tuning;
    Node* n = l.root;
    n->StopTweens(false);
    n->Create(true);
    labelText_[0] = '+';
    // One byte goes to the plus sign and one more is left unused, and a longer amount is cut off.
    // A buffer of 32 bytes would keep 30 characters of the amount.
    const size_t len = std::min(amount.size(), sizeof labelText_ - 2);
    std::memcpy(labelText_ + 1, amount.data(), len);
    l.text->SetValue(std::string_view(labelText_, len + 1));
    const float startY = at.y + t.labelStartY;
    Node_Position::SetPosition(n, std::clamp(at.x, t.labelMinX, t.labelMaxX), startY);
    const float scale = sale ? t.saleScale : 1.0f;
    // The highest centre at which the scaled label still ends at labelTopY. With a top of 900, a
    // height of 80 and a scale of 1.5 that is 900 - 60 = 840.
    const float highest = t.labelTopY - t.labelSize.y * 0.5f * scale;
    // The rise is shortened near the top but not below labelMinRise, so the label still visibly
    // moves. With limits of 40 and 200, a start at 700 under a highest point of 840 rises 140, and
    // a start at 820 rises 40. The inner max keeps the upper limit from falling below the lower
    // one, which std::clamp requires.
    const float rise = std::clamp(highest - startY, t.labelMinRise, std::max(t.labelMinRise, t.labelRise));
    Node_Scale::SetScale(n, 0.6f * scale);
    Node_Color::SetFade(n, 0.0f);
    n->Sequence({Tweener_Scale::Scale(n, t.labelTime * 0.2, scale).setEase(Ease::OutBack)});
    // Fading in, holding and fading out take 15, 55 and 30 percent of labelTime. They end together
    // with the rise, whose sequence then releases the label.
    n->Sequence({Tweener_Color::Fade(n, t.labelTime * 0.15, 1.0f),
                 Tweener_Delay::Delay(n, t.labelTime * 0.55),
                 Tweener_Color::Fade(n, t.labelTime * 0.3, 0.0f)});
    n->Sequence({Tweener_Move::MoveBy(n, t.labelTime, 0, rise).setEase(Ease::OutQuad),
                 Tweener_Misc::Finish(n, [n] { n->Destroy(true); })});
}

// Counts flashes, rings and both kinds of boxes as well as pieces. A node counts from its Create
// until the Destroy at the end of its effect.
int HubFx::ActivePieces() const {
    int n = 0;
    for (const Node* p : pieces_) n += Busy(p);
    for (const Node* p : flashes_) n += Busy(p);
    for (const Node* p : rings_) n += Busy(p);
    for (const Node* p : smallBoxes_) n += Busy(p);
    for (const Node* p : bigBoxes_) n += Busy(p);
    return n;
}

// Counts the labels still on their way up. A label taken again before it finished is one node and
// counts once.
int HubFx::ActiveLabels() const {
    int n = 0;
    for (const Label& l : labels_) n += Busy(l.root);
    return n;
}

}  // namespace Kestrow::Application
