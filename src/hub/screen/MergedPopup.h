#pragma once

#include "application/ui/UiPopup.h"

namespace Kestrow::Application {

class MergedController;

// Base of the hub screen's own popups: the kit's entrance and exit, and a count in
// ParkingManager::popLayerNum from the moment it opens until its exit is over, which freezes
// dragging and box taps underneath.
class MergedPopup : public Ui::UiPopup {
public:
    MergedController* controller = nullptr;

    bool CustomShow() override;
    void OnHide() override;
    bool IsOpen() const { return states.create && !IsHiding(); }

protected:
    void OnDestroy() override;

private:
    void Release();
    bool counted_ = false;
};

}  // namespace Kestrow::Application
