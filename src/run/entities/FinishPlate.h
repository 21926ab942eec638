#pragma once

#include <vector>

#include "run/entities/Piece.h"

namespace platform {
class AudioSource;
class ParticleSystem;
class MeshRenderer;
}  // namespace platform

namespace Kestrow::Application::Entities {

class FinishPlate : public Piece {
public:
    platform::ParticleSystem* psGameWin = nullptr;
    platform::MeshRenderer* meshRender = nullptr;
    int index = 0;
    // The win moment: confetti at once, then the fireworks one after another, each with its
    // sound; the fanfare plays over it all.
    std::vector<platform::ParticleSystem*> confetti;
    std::vector<platform::ParticleSystem*> fireworks;
    platform::AudioSource* fanfare = nullptr;
    std::vector<platform::AudioSource*> bangs;  // one per firework, so one does not cut another
    double fireworksStart = 0.25;               // seconds after the ball crosses the line
    double fireworksGap = 0.35;                 // between two fireworks

    void OnCreate() override;
    void OnDestroy() override;
    virtual void SetIndex(int i) { index = i; }
    virtual int GetIndex() { return index; }
    void UpdateTexture() override;
    // Back to the pool.
    virtual void HideTexture();
    void PlayPsWin();
    // Starts the win celebration (once per crossing; the ball calls it on its first touch).
    void Celebrate();

private:
    void StopEffects();
};

}  // namespace Kestrow::Application::Entities
