#pragma once

#include <functional>
#include <string>

#include "application/ui/UiDescriptions.h"
#include "platform/Object.h"
#include "platform/tween/TweenRef.h"

namespace platform {
class AudioSource;
class Object;
}  // namespace platform

namespace Kestrow {
class Node;
}

namespace Kestrow::Screens {
class Screen;
}

namespace Kestrow::Application {

class Controller;
class KsData;
class SlopeController;
class AdsManager;

// What every run screen needs: the shared run objects, the easings they use and the small
// layout steps the kit leaves to them.
class RunScreenKit {
public:
    static Controller* Root();
    static KsData* Counter();
    static AdsManager* Ads();
    static bool Endless();
    // The scene's music source, or null.
    static platform::AudioSource* MusicOf(SlopeController* controller);
    static void ChangeState(int state);

    // Elastic easings with amplitude 0 and period 0.6.
    static platform::TweenRef OutElastic(platform::TweenRef t);
    static platform::TweenRef InElastic(platform::TweenRef t);
    static platform::TweenRef InOutSine(platform::TweenRef t);

    // A full-screen rect under parent carrying a node of type T, hidden until shown.
    template <class T>
    static T* MakeScreen(platform::Object* parent, std::string name);
    // Gives the node a canvas group so that fades reach its children (labels, icons).
    static Node* Fadeable(Node* node);
    // Screen height in reference pixels, for the promotional view positions.
    static float ScreenHeight(SlopeController* controller);

    // Fades the scene's foreground layer in, runs `middle` under it, then fades the layer out and
    // hides it; without a layer `middle` runs at once.
    static void Cover(Node* foreground, std::function<void()> middle);
    // The way back to the hub: starts loading "Menu", hides `screen`, stops the run's music and
    // fades the background layer in. False, with a warning, when there is no hub to go back to.
    static bool LeaveForHub(Kestrow::Screens::Screen& screen, SlopeController* controller, Node* background);

private:
    static platform::Object* makeScreenObject(platform::Object* parent, std::string name);
};

template <class T>
T* RunScreenKit::MakeScreen(platform::Object* parent, std::string name) {
    platform::Object* o = makeScreenObject(parent, std::move(name));
    T& screen = o->addComponent<T>();
    screen.CacheComponents();
    screen.autocreate = false;
    return &screen;
}

}  // namespace Kestrow::Application
