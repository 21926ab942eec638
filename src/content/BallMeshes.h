#pragma once

#include <string_view>

#include "platform/assets/MeshData.h"

namespace content {

// Ball meshes (radius 1, centred, uv for the "Balls/" skins, white vertex colours for lit materials)
// and ornament meshes fitted around that ball (uv into the "Desc/" strip: u < 0.5 main colour,
// u > 0.5 second colour). Unknown names give an empty mesh.
class BallMeshes {
public:
    static platform::MeshData ball(std::string_view name);
    static platform::MeshData ornament(std::string_view name);
};

}  // namespace content
