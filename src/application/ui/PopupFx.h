#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "application/ui/UiDescriptions.h"

namespace platform {
class AudioSource;
class Object;
}  // namespace platform

namespace Kestrow {
class Node;
class Pool;
namespace Entities {
class Text;
}
}  // namespace Kestrow

namespace Kestrow::Application::Ui {
class UiButton;
}

namespace Kestrow::Application {

// The motions and helpers the popups of both scenes share: elastic reveals, the turning glow, the
// diamond shower and its reward face, and sounds. Every call tolerates null nodes.
class PopupFx {
public:
    static constexpr const char* kGlowTurn = "popup.glow";

    // A rect whose whole subtree fades together (a canvas group on it).
    static Node* MakeFadeGroup(platform::Object* parent, std::string name, const Ui::Place& place);
    // A full-screen colour layer that catches the taps meant for what lies behind it.
    static Node* MakeBackdrop(platform::Object* parent, std::string name);
    // A kit button that fades as a whole (label and icon too) and keeps its sprite while it is
    // briefly not clickable: the popups lock their buttons during motions, and a grey flash
    // there would read as a refusal.
    static Ui::UiButton* FadingButton(Ui::UiButton* button);
    static platform::AudioSource* AddAudio(platform::Object* o, const char* clip);
    static void Play(platform::AudioSource* source);

    // From fade 0 and scale 0, after `delay` scales to `scale` and fades to `fade` over `time`
    // with the out-elastic ease.
    static void PopIn(Node* node, double delay, double time, float scale, float fade);
    // After `delay` fades (and, with shrink, scales) to 0 over 0.2 s, in-elastic.
    static void PopOut(Node* node, double delay, bool shrink);
    // Fade 0, scale 0, turn 0; after `delay` fades to 0.4 and scales to 1 over 0.6 s while it
    // turns 10° about z every second for as long as it is shown.
    static void Glow(Node* glow, double delay);
    // White at once, then after 0.05 s to dark grey over 0.3 s.
    static void WhiteToDark(Node* background);
    // Moves by (dx, dy) and fades to `fade` together over `time`, after `delay`.
    static void SlideFade(Node* node, double delay, double time, float dx, float dy, float fade, bool easeIn);
    // Runs `action` after `seconds` on the node's own clock (a sequence of its own).
    static void Later(Node* host, double seconds, std::function<void()> action);

    // The face of a diamond reward popup: title, two glows, the diamond, its "+^1" amount and
    // the diamond shower's pool under the background.
    struct RewardFace {
        Node* decoration1 = nullptr;
        Node* decoration2 = nullptr;
        Node* currency = nullptr;
        Kestrow::Entities::Text* amount = nullptr;
        Pool* shower = nullptr;
    };
    static RewardFace MakeRewardFace(platform::Object* popup, Node* background, std::string_view titleKey);
    // A pool of diamond pictures living under `parent`.
    static Pool* MakeDiamondPool(platform::Object* parent);
    // `count` diamonds burst at random places inside x ±400 and y in [yMin, yMax], pop in, and
    // fall away; each goes back to the pool at its end. scaleAmplitude shapes the pop.
    static void Shower(Pool* pool, int count, float yMin, float yMax, float scaleAmplitude);
};

}  // namespace Kestrow::Application
