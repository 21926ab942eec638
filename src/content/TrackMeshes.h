#pragma once

#include <string_view>

#include "platform/assets/MeshData.h"

namespace content {

// Track geometry in the run's units (z forward, y up, ball radius 1). Lengths the generator reads
// from the templates ("leng") are fixed here so templates and meshes agree.
struct TrackMetrics {
    static constexpr float kPlateLength = 15.62f;  // one plate segment along its local z
    static constexpr float kPlateHalfWidth = 3.0f;
    static constexpr float kThinSlopeLength = 60.0f;  // head drops 1.2 x this
    static constexpr float kThinSlopeSLength = 60.0f;
    static constexpr float kDiskLength = 20.0f;  // diameter before the generator's 0.3..0.7 scale
    static constexpr float kRingLength = 50.0f;
    static constexpr float kRollerLength = 170.0f;  // matches the roller's head advance
    static constexpr float kTunnelLength = 75.0f;
    static constexpr float kLongTunnelLength = 300.0f;
};

// Meshes of the run: uvs index the per-theme "Plates/" textures where a shared material retextures
// the piece; vertex colours carry baked soft shading (and the colour of untextured parts).
class TrackMeshes {
public:
    // name: a path below "Track/" or "Decorations/" or "Effects/" (see the content README).
    static platform::MeshData make(std::string_view name);
};

}  // namespace content
