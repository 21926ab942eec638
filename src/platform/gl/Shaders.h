#pragma once

// GLSL ES 3.00 sources of the renderer's programs.
namespace platform::shaders {

inline constexpr const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uMvp;
uniform mat4 uModelView;
uniform mat3 uNormal;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out float vDistance;
void main() {
    gl_Position = uMvp * vec4(aPosition, 1.0);
    vNormal = uNormal * aNormal;
    vUv = aUv;
    vColor = aColor;
    vDistance = length((uModelView * vec4(aPosition, 1.0)).xyz);
}
)";

inline constexpr const char* kMeshFragment = R"(#version 300 es
precision mediump float;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in float vDistance;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform int uLit;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec3 uLightDir[4];
uniform vec3 uLightColor[4];
uniform int uFogMode;
uniform vec3 uFog;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    vec4 base = vColor * uColor * texture(uTexture, vUv);
    vec3 rgb = base.rgb;
    if (uLit != 0) {
        vec3 n = normalize(vNormal);
        vec3 light = uAmbient;
        for (int i = 0; i < 4; ++i) {
            if (i >= uLightCount) break;
            // Half-Lambert, squared: soft light that still wraps round the dark side.
            float w = dot(n, -uLightDir[i]) * 0.5 + 0.5;
            light += uLightColor[i] * (w * w);
        }
        rgb *= light;
    }
    rgb += uEmission;
    if (uFogMode == 1) {
        rgb = mix(uFogColor, rgb, clamp((uFog.y - vDistance) / max(uFog.y - uFog.x, 1e-4), 0.0, 1.0));
    } else if (uFogMode == 2) {
        rgb = mix(uFogColor, rgb, clamp(exp(-uFog.z * vDistance), 0.0, 1.0));
    } else if (uFogMode == 3) {
        float d = uFog.z * vDistance;
        rgb = mix(uFogColor, rgb, clamp(exp(-d * d), 0.0, 1.0));
    }
    fragColor = vec4(rgb, base.a);
}
)";

inline constexpr const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aOutline;
layout(location = 4) in float aMode;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vOutline;
flat out int vMode;
void main() {
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
    vOutline = aOutline;
    vMode = int(aMode + 0.5);
}
)";

// Premultiplied output. Mode 0: plain colour; 1: sprite texture; 2: text coverage (r fill,
// g outline) from the text atlas.
inline constexpr const char* kUiFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in vec4 vOutline;
flat in int vMode;
uniform sampler2D uTexture;
uniform sampler2D uText;
out vec4 fragColor;
void main() {
    if (vMode == 2) {
        vec2 c = texture(uText, vUv).rg;
        float fill = c.r * vColor.a;
        float edge = c.g * vOutline.a * (1.0 - fill);
        fragColor = vec4(vColor.rgb * fill + vOutline.rgb * edge, fill + edge);
    } else {
        vec4 c = vColor;
        if (vMode == 1) c *= texture(uTexture, vUv);
        fragColor = vec4(c.rgb * c.a, c.a);
    }
}
)";

}  // namespace platform::shaders
