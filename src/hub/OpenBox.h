#pragma once

#include "hub/HubPopup.h"

namespace Kestrow::Application {

class ParkingPlace;

// The special gift box: take one ball, or five of one level higher for a video.
class OpenBox : public HubPopup {
public:
    struct Texts {
        Entities::Text* ballLv = nullptr;  // on the ball's corner
        Entities::Text* inside = nullptr;  // what taking it gives
        Entities::Text* more = nullptr;    // what the video gives
    };
    Node* nodeLight = nullptr;
    Node* nodeBall = nullptr;  // the ball inside
    Texts texts;
    ParkingPlace* place = nullptr;
    Entities::Button* btnFree = nullptr;  // the video
    Entities::Button* btnTake = nullptr;

    static OpenBox* build(platform::Engine& engine, platform::Object* parent);

    void Show(ParkingPlace* p);
    void Take();
    void Video();

protected:
    void OnOpened() override;

private:
    bool inVideo_ = false;
    int shownLevel_ = -1;
};

}  // namespace Kestrow::Application
