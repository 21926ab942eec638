/*
 * Declares a button whose behaviour is split into small virtual steps. The engine's lower-case
 * callbacks forward to overloads taking the event, those call the overloads without arguments, and
 * these in turn call one audio, one sprite and one scale step. A derived button can replace a
 * whole reaction or a single step of it. The sprite, scale and audio tables are plain data, where
 * an empty entry switches that feedback off.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/Node.h"

namespace platform {
class AudioSource;
}

namespace Kestrow::Entities {

// Target scale and duration for one event, applied equally to the three axes.
struct ButtonScaleParameter {
    double scale = 0.0;  // 0 = no scale feedback for that event
    double time = 0.0;
};

// A touch button with sound, sprite and scale feedback per pointer event.
class Button : public Node {
public:
    // Sprite names per event. Empty leaves the picture alone, except that Start fills in the
    // enabled, release and exit names.
    struct Sprites {
        std::string onPointerEnter, onPointerExit, onPointerDown, onPointerUp, onPointerClick, onSelect,
            onDisabled, onEnabled;
    };
    struct Scales {
        ButtonScaleParameter onPointerEnter, onPointerExit, onPointerDown, onPointerUp, onPointerClick, onSelect;
    };
    // Sources are borrowed, not owned; null keeps the event silent.
    struct Audios {
        platform::AudioSource* onPointerEnter = nullptr;
        platform::AudioSource* onPointerExit = nullptr;
        platform::AudioSource* onPointerDown = nullptr;
        platform::AudioSource* onPointerUp = nullptr;
        platform::AudioSource* onPointerClick = nullptr;
        platform::AudioSource* onSelect = nullptr;
    };
    using Handlers = std::vector<std::function<void()>>;

    // Write it through SetInteractions or its two helpers, since a direct write updates neither
    // the sprite nor the Selectable.
    bool interactable = true;
    // True between pointer down and pointer up, whether or not the button is interactable.
    bool active = false;
    Sprites buttonSprites;
    Scales buttonScale;
    Audios buttonAudio;
    // Handlers run in the order they were added, before the click's own feedback.
    Handlers pointerClick;
    Handlers pointerUp;
    Handlers pointerDown;
    // Run on each fixed step while the button is held and interactable.
    Handlers pointerMove;

    // Engine pointer callbacks.
    void OnPointerClick(platform::PointerEvent& e);
    void OnPointerDown(platform::PointerEvent& e);
    void OnPointerUp(platform::PointerEvent& e);
    void OnPointerEnter(platform::PointerEvent& e);
    void OnPointerExit(platform::PointerEvent& e);
    void OnSelect(platform::PointerEvent& e);

    // These assume the interactable check is already done; calling one directly reacts even on a
    // disabled button.
    virtual void OnPointerEnter();
    virtual void OnPointerExit();
    virtual void OnPointerDown();
    virtual void OnPointerUp();
    // A programmatic click.
    virtual void Click();
    virtual void OnPointerClick();
    virtual void OnPointerMove();
    virtual void OnSelect();

    virtual void OnPointerEnterAudio();
    virtual void OnPointerExitAudio();
    virtual void OnPointerDownAudio();
    virtual void OnPointerUpAudio();
    virtual void OnPointerClickAudio();
    virtual void OnSelectAudio();
    virtual void OnPointerEnterSprites();
    virtual void OnPointerExitSprites();
    virtual void OnPointerDownSprites();
    virtual void OnPointerUpSprites();
    virtual void OnPointerClickSprites();
    virtual void OnSelectSprites();
    virtual void OnPointerEnterScale();
    virtual void OnPointerExitScale();
    virtual void OnPointerDownScale();
    virtual void OnPointerUpScale();
    virtual void OnPointerClickScale();
    virtual void OnSelectScale();

    // Hooks for the visible side of the change; `interactable` already holds its new value when
    // they run.
    virtual void OnInteractionsEnable();
    virtual void OnInteractionsDisable();
    virtual void EnableInteractions();
    virtual void DisableInteractions();
    virtual void SetInteractions(bool value);
    virtual bool IsInteractable() { return interactable; }

    void Start() override;
    void FixedUpdate() override;

    // Adds a click handler (scene binding).
    void AddClick(std::function<void()> handler) { pointerClick.push_back(std::move(handler)); }

protected:
    uint32_t pointerHandlers() const override;
    // The engine enters here, and the forwarders keep the two spellings apart.
    void onPointerDown(platform::PointerEvent& e) override { OnPointerDown(e); }
    void onPointerUp(platform::PointerEvent& e) override { OnPointerUp(e); }
    void onPointerClick(platform::PointerEvent& e) override { OnPointerClick(e); }
    void onPointerEnter(platform::PointerEvent& e) override { OnPointerEnter(e); }
    void onPointerExit(platform::PointerEvent& e) override { OnPointerExit(e); }

private:
    void playAudio(platform::AudioSource* source);
    void showSprite(const std::string& sprite);
    void scaleTo(const ButtonScaleParameter& p);
    static void invoke(Handlers& handlers);
};

}  // namespace Kestrow::Entities
