#pragma once

#include "run/entities/Piece.h"

namespace platform {
class ParticleSystem;
class MeshRenderer;
}  // namespace platform

namespace Kestrow::Application::Entities {

class FinishPlate : public Piece {
public:
    platform::ParticleSystem* psGameWin = nullptr;
    platform::MeshRenderer* meshRender = nullptr;
    int index = 0;

    void OnCreate() override;
    void OnDestroy() override;
    virtual void SetIndex(int i) { index = i; }
    virtual int GetIndex() { return index; }
    void UpdateTexture() override;
    // Back to the pool.
    virtual void HideTexture();
    void PlayPsWin();
};

}  // namespace Kestrow::Application::Entities
