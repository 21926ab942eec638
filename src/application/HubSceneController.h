#pragma once

namespace Kestrow::Application {

// What the root forwards to the merge hub's scene controller while that scene is loaded.
class HubSceneController {
public:
    virtual ~HubSceneController() = default;
    virtual void OnStore() = 0;
    virtual void OnSkin() = 0;
    virtual void OnMergedLayer() = 0;
    virtual void OnWheel() = 0;
    // Back with no popup or screen taking it; true when the hub used it.
    virtual bool OnBack() { return false; }
};

}  // namespace Kestrow::Application
