#pragma once

#include <functional>

#include "framework/entities/Button.h"
#include "platform/math/Vec2.h"
#include "rewards/Item.h"

namespace platform {
class AudioSource;
class Object;
}  // namespace platform

namespace Kestrow::Application {

class SlopeController;
class DisplayStoreElementState;
namespace Ui {
class UiBallView;
}

// A store card of the run: one collectable item, the condition that unlocks it, and a tap that
// selects an owned item or works toward unlocking a locked one.
class DisplayStoreElement : public Kestrow::Entities::Button {
public:
    // What the card reaches outside itself; the scene wires it.
    struct Links {
        std::function<int()> completedMissions;
        std::function<void()> showRankPop;
        std::function<void()> needRankWin;  // the notification banner
        std::function<void()> openSocial;
        std::function<void(std::function<void(bool)>)> showVideo;
        Node* currency = nullptr;  // the currency display, shaken when the price is too high
    };
    struct States {
        DisplayStoreElementState *random = nullptr, *facebook = nullptr, *instagram = nullptr,
                                 *twitter = nullptr, *youtube = nullptr, *currency = nullptr,
                                 *video = nullptr, *flag = nullptr, *mission = nullptr, *normal = nullptr,
                                 *select = nullptr;
    };
    struct Elements {
        Ui::UiBallView* random = nullptr;
        Ui::UiBallView* ball = nullptr;
        Node* plate = nullptr;
    };
    struct Audio {
        platform::AudioSource* cancel = nullptr;
        platform::AudioSource* error = nullptr;
        platform::AudioSource* selected = nullptr;
    };

    SlopeController* controller = nullptr;
    const Links* links = nullptr;
    States states;
    Elements elements;
    Audio audio;
    Item item;
    int clickCount = 0;

    // A card "Card<n>" of `size` at `pos` in the parent.
    static DisplayStoreElement* build(platform::Object* parent, int n, platform::Vec2 pos,
                                      platform::Vec2 size);

    virtual void OnUpdateData();
    // Binds the item, takes its stored state and refreshes.
    virtual void SetItem(const Item& value);
    virtual const Item& GetItem() const { return item; }
    virtual void ChangeState(Item::State state);

    void OnPointerClick() override;
    void OnPointerClickAudio() override;

protected:
    void OnCreate() override;

private:
    void Refuse();
    void PopIn(Node* n, float x, float y);
    void PopOut(Node* n);
    void Leave(Node* n);
    int CompletedMissions() const;
};

}  // namespace Kestrow::Application
