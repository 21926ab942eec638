#include "hub/screen/MergedPopup.h"

#include "hub/ParkingManager.h"

namespace Kestrow::Application {

bool MergedPopup::CustomShow() {
    if (!counted_ && ParkingManager::Instance) {
        ParkingManager::Instance->popLayerNum += 1;
        counted_ = true;
    }
    return UiPopup::CustomShow();
}

void MergedPopup::OnHide() {
    Release();
    UiPopup::OnHide();
}

void MergedPopup::OnDestroy() {
    // Hidden without its exit (the scene goes): still give the hub back.
    Release();
}

void MergedPopup::Release() {
    if (!counted_) return;
    counted_ = false;
    // The hub screen resets the count when it shows; never go below zero.
    if (ParkingManager* mgr = ParkingManager::Instance; mgr && mgr->popLayerNum > 0) mgr->popLayerNum -= 1;
}

}  // namespace Kestrow::Application
