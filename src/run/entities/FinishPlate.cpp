#include "run/entities/FinishPlate.h"

#include <string>

#include "application/Controller.h"
#include "application/KsData.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace Kestrow::Application::Entities {

void FinishPlate::OnCreate() {
    Piece::OnCreate();
    if (psGameWin) psGameWin->stop(true);
}

void FinishPlate::OnDestroy() {
    if (psGameWin) psGameWin->stop(true);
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

}  // namespace Kestrow::Application::Entities
