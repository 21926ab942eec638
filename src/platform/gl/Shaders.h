#pragma once

// GLSL ES 3.00 sources of the renderer's programs.
namespace platform::shaders {

// Light and fog are worked out per vertex: a software rasterizer pays for every instruction
// per pixel, and the soft directional light of low-poly shapes looks the same either way.
inline constexpr const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uMvp;
uniform mat4 uModelView;
uniform mat3 uNormal;
uniform vec4 uColor;
uniform int uLit;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec3 uLightDir[4];
uniform vec3 uLightColor[4];
uniform int uFogMode;
uniform vec3 uFog;
out vec2 vUv;
out vec4 vColor;
out vec3 vLight;
out float vFog;
void main() {
    gl_Position = uMvp * vec4(aPosition, 1.0);
    vUv = aUv;
    vColor = aColor * uColor;
    vec3 light = vec3(1.0);
    if (uLit != 0) {
        vec3 n = normalize(uNormal * aNormal);
        light = uAmbient;
        for (int i = 0; i < 4; ++i) {
            if (i >= uLightCount) break;
            // Half-Lambert, squared: soft light that still wraps round the dark side.
            float w = dot(n, -uLightDir[i]) * 0.5 + 0.5;
            light += uLightColor[i] * (w * w);
        }
    }
    vLight = light;
    float d = length((uModelView * vec4(aPosition, 1.0)).xyz);
    float f = 1.0;
    if (uFogMode == 1) {
        f = (uFog.y - d) / max(uFog.y - uFog.x, 1e-4);
    } else if (uFogMode == 2) {
        f = exp(-uFog.z * d);
    } else if (uFogMode == 3) {
        float e = uFog.z * d;
        f = exp(-e * e);
    }
    vFog = f;
}
)";

// The 3D pass's own programs: the stages above with what a material does not use left out (no
// texture read for a plain colour, no light for an unlit surface, no fog where there is none), so
// that no pixel pays for a branch. Built from these with "#define TEXTURED", "LIT", "FOG" lines.
inline constexpr const char* kMeshVariantVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uMvp;
uniform mat4 uModelView;
uniform mat3 uNormal;
uniform vec4 uColor;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec3 uLightDir[4];
uniform vec3 uLightColor[4];
uniform int uFogMode;
uniform vec3 uFog;
out vec2 vUv;
out vec4 vColor;
out vec3 vLight;
out float vFog;
void main() {
    gl_Position = uMvp * vec4(aPosition, 1.0);
    vUv = aUv;
    vColor = aColor * uColor;
#ifdef LIT
    vec3 n = normalize(uNormal * aNormal);
    vec3 light = uAmbient;
    for (int i = 0; i < 4; ++i) {
        if (i >= uLightCount) break;
        float w = dot(n, -uLightDir[i]) * 0.5 + 0.5;
        light += uLightColor[i] * (w * w);
    }
    vLight = light;
#endif
#ifdef FOG
    float d = length((uModelView * vec4(aPosition, 1.0)).xyz);
    float f = 1.0;
    if (uFogMode == 1) {
        f = (uFog.y - d) / max(uFog.y - uFog.x, 1e-4);
    } else if (uFogMode == 2) {
        f = exp(-uFog.z * d);
    } else if (uFogMode == 3) {
        float e = uFog.z * d;
        f = exp(-e * e);
    }
    vFog = f;
#endif
}
)";

inline constexpr const char* kMeshVariantFragment = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in vec3 vLight;
in float vFog;
uniform sampler2D uTexture;
uniform vec3 uEmission;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    vec4 base = vColor;
#ifdef TEXTURED
    base *= texture(uTexture, vUv);
#endif
#ifdef LIT
    vec3 rgb = base.rgb * vLight + uEmission;
#else
    vec3 rgb = base.rgb + uEmission;
#endif
#ifdef FOG
    rgb = mix(uFogColor, rgb, clamp(vFog, 0.0, 1.0));
#endif
    fragColor = vec4(rgb, base.a);
}
)";

inline constexpr const char* kMeshFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in vec3 vLight;
in float vFog;
uniform sampler2D uTexture;
uniform int uTextured;
uniform vec3 uEmission;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    vec4 base = vColor;
    if (uTextured != 0) base *= texture(uTexture, vUv);
    vec3 rgb = base.rgb * vLight + uEmission;
    fragColor = vec4(mix(uFogColor, rgb, clamp(vFog, 0.0, 1.0)), base.a);
}
)";

// One vertex stage for the three UI programs; each fragment stage reads only what it needs.
inline constexpr const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aOutline;
uniform vec2 uScreen;
uniform float uFlip;  // -1 draws upside down (see GlRenderer's kept image)
out vec2 vUv;
out vec4 vColor;
out vec4 vOutline;
void main() {
    gl_Position = vec4((aPosition / uScreen * 2.0 - 1.0) * vec2(1.0, uFlip), 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
    vOutline = aOutline;
}
)";

// Premultiplied output, one program per material: llvmpipe runs every branch of a shader for
// every pixel, so a shader with a branch per material costs all of them everywhere.
// Plain colour.
inline constexpr const char* kUiColorFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vec4(vColor.rgb * vColor.a, vColor.a);
}
)";

// A sprite texture, tinted.
inline constexpr const char* kUiSpriteFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 c = vColor * texture(uTexture, vUv);
    fragColor = vec4(c.rgb * c.a, c.a);
}
)";

// Text coverage from the text atlas: r fill, g outline.
inline constexpr const char* kUiTextFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in vec4 vOutline;
uniform sampler2D uText;
out vec4 fragColor;
void main() {
    vec2 c = texture(uText, vUv).rg;
    float fill = c.r * vColor.a;
    float edge = c.g * vOutline.a * (1.0 - fill);
    fragColor = vec4(vColor.rgb * fill + vOutline.rgb * edge, fill + edge);
}
)";

// Scales the 3D pass up to the drawable: one triangle that covers the screen.
inline constexpr const char* kUpscaleVertex = R"(#version 300 es
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) << 2), float((gl_VertexID & 2) << 1)) - 1.0;
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

inline constexpr const char* kUpscaleFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
uniform sampler2D uImage;
out vec4 fragColor;
void main() {
    fragColor = vec4(texture(uImage, vUv).rgb, 1.0);
}
)";

}  // namespace platform::shaders
