#pragma once

#include "hub/HubPopup.h"

namespace Kestrow::Application {

class ParkingPlace;

// The special gift box: take one ball, or five of one level higher for a video.
class OpenBox : public HubPopup {
public:
    Node* nodeLight = nullptr;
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
};

}  // namespace Kestrow::Application
