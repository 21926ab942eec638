/*
 * Tells a generator component whether to lay another piece, by how far its write head is ahead of
 * the main camera.
 */
#include "run/generators/Components.h"

#include "platform/Object.h"
#include "run/Environment.h"
#include "run/Generator.h"
#include "run/SlopeController.h"

namespace Kestrow::Application::Generators {

bool Components::State() {
    if (!active || !controller || !controller->generator) return false;
    float cameraZ = 0.0f;
    if (controller->cameras.main) cameraZ = controller->cameras.main->transform().position().z;
    // Brings the camera into the space of the environment's parent: camera 500, parent 100 and
    // distance 300 allow laying while position.z is below 700.
    if (controller->environment && controller->environment->parent)
        cameraZ -= controller->environment->parent->transform().position().z;
    return position.z - cameraZ < controller->generator->distance;
}

}  // namespace Kestrow::Application::Generators
