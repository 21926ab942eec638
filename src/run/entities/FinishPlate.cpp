/*
 * Runs the finish plate's effects. Celebrate starts the confetti and fanfare at once and queues
 * the fireworks as a timed sequence on this node. StopEffects cancels all but the sounds, both on
 * creation and on destruction, so that a pooled plate does not carry a celebration into its next
 * use.
 */
#include "run/entities/FinishPlate.h"

#include <string>

#include "application/Controller.h"
#include "application/KsData.h"
#include "framework/Tweener_Delay.h"
#include "framework/Tweener_Misc.h"
#include "framework/audio/Sound.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace Kestrow::Application::Entities {

void FinishPlate::StopEffects() {
    // Without this, fireworks still queued would go off after their particles had been stopped.
    StopTweens(false);
    if (psGameWin) psGameWin->stop(true);
    for (platform::ParticleSystem* p : confetti) p->stop(true);
    for (platform::ParticleSystem* p : fireworks) p->stop(true);
}

void FinishPlate::OnCreate() {
    Piece::OnCreate();
    StopEffects();
}

void FinishPlate::OnDestroy() {
    StopEffects();
}

void FinishPlate::UpdateTexture() {
    if (!meshRender) return;
    int c = 0;
    if (Controller::instance && Controller::instance->counter)
        c = Controller::instance->counter->values.colorIndex;
    meshRender->material.texture = "Plates/" + std::to_string(2002 + c);
}

void FinishPlate::HideTexture() {
    Destroy(true);
}

void FinishPlate::PlayPsWin() {
    if (psGameWin) psGameWin->play();
}

void FinishPlate::Celebrate() {
    for (platform::ParticleSystem* p : confetti) p->play();
    if (fanfare) Kestrow::Audio::Sound::Play(fanfare, -1, -1);
    Tweener_Delay::Delay(this, fireworksStart);
    for (size_t i = 0; i < fireworks.size(); ++i) {
        // No gap before the first: with the default times they go off at 0.25, 0.60 and 0.95
        // seconds, and so on.
        if (i > 0) Tweener_Delay::Delay(this, fireworksGap);
        platform::ParticleSystem* p = fireworks[i];
        // Fireworks beyond the end of bangs go off silently.
        platform::AudioSource* sound = i < bangs.size() ? bangs[i] : nullptr;
        Tweener_Misc::Finish(this, [p, sound] {
            p->play();
            if (sound) Kestrow::Audio::Sound::Play(sound, -1, -1);
        });
    }
    Sequence({});
}

}  // namespace Kestrow::Application::Entities
