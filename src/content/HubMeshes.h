#pragma once

#include <string_view>

#include "platform/assets/MeshData.h"

namespace content {

// Hub props in unit size (about 1 across, standing on y = 0); the hub scales them to its places.
// Vertex colours carry the colours and baked soft light.
class HubMeshes {
public:
    // "Hub/Place", "Hub/PlaceLocked", "Hub/Plane", "Hub/GiftBoxSmall", "Hub/GiftBoxBig", "Hub/RecycleBin".
    static platform::MeshData make(std::string_view name);
};

}  // namespace content
