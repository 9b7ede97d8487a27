#pragma once
// The renderer's shader sources. They are written once for both GLSL 3.30 core and GLSL ES
// 3.00: the version line and the default float precision are prepended at compile time and
// nothing outside their common part is used.
namespace Shaders {

// Lit meshes. The light is worked out per vertex: the art is flat-shaded (a face's corners share
// its normal), so the picture is the per-pixel one, while a software rasteriser fills each pixel
// with one interpolated colour instead of eleven values and the light's sums. SKINNED selects the
// bone build; without it the model matrix comes per instance.
inline constexpr const char* MeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aBoneIndex;
layout(location = 4) in vec4 aBoneWeight;
layout(location = 5) in vec4 iModel0;
layout(location = 6) in vec4 iModel1;
layout(location = 7) in vec4 iModel2;
layout(location = 8) in vec4 iModel3;
layout(location = 9) in vec4 iTint;
layout(location = 10) in vec4 iEmission;
uniform mat4 uViewProj;
#ifdef SKINNED
uniform mat4 uBones[32];
#endif
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
out vec4 vColor;
void main() {
#ifdef SKINNED
    mat4 model = aBoneWeight.x * uBones[int(aBoneIndex.x)] + aBoneWeight.y * uBones[int(aBoneIndex.y)]
               + aBoneWeight.z * uBones[int(aBoneIndex.z)] + aBoneWeight.w * uBones[int(aBoneIndex.w)];
#else
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
#endif
    vec4 world = model * vec4(aPos, 1.0);
    vec3 n = normalize(mat3(model) * aNormal);
    vec4 base = aColor * iTint;
    float ndl = max(dot(n, uSunDir), 0.0);
    vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
    vColor = vec4(min(base.rgb * (ambient + uSunColor * ndl) + iEmission.rgb, vec3(1.0)), base.a);
    gl_Position = uViewProj * world;
}
)";

inline constexpr const char* MeshFragment = R"(
in vec4 vColor;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

inline constexpr const char* ShadowVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iCentre;
layout(location = 2) in float iOpacity;
uniform mat4 uViewProj;
out vec2 vCorner;
out float vOpacity;
void main() {
    vCorner = aCorner;
    vOpacity = iOpacity;
    vec3 world = vec3(iCentre.x + aCorner.x * iCentre.w, iCentre.y, iCentre.z + aCorner.y * iCentre.w);
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

inline constexpr const char* ShadowFragment = R"(
in vec2 vCorner;
in float vOpacity;
out vec4 fragColor;
void main() {
    float d = length(vCorner);
    float a = vOpacity * (1.0 - smoothstep(0.35, 1.0, d));
    fragColor = vec4(0.10, 0.12, 0.25, a);
}
)";

inline constexpr const char* ParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPosSize;
layout(location = 2) in vec4 iColor;
layout(location = 3) in vec2 iSpinShape;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
out float vSquare;
void main() {
    float c = cos(iSpinShape.x);
    float s = sin(iSpinShape.x);
    vec2 r = vec2(aCorner.x * c - aCorner.y * s, aCorner.x * s + aCorner.y * c);
    vec3 world = iPosSize.xyz + (uRight * r.x + uUp * r.y) * (iPosSize.w * 0.5);
    vCorner = aCorner;
    vColor = iColor;
    vSquare = iSpinShape.y;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

inline constexpr const char* ParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
in float vSquare;
out vec4 fragColor;
void main() {
    float a = vColor.a;
    if (vSquare < 0.5) {
        float d = length(vCorner);
        a *= 1.0 - smoothstep(0.45, 1.0, d);
    }
    fragColor = vec4(vColor.rgb, a);
}
)";

// Text labels in the world and the UI on the screen share one textured, coloured shader.
inline constexpr const char* SpriteVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

inline constexpr const char* SpriteFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uTextured;
out vec4 fragColor;
void main() {
    vec4 t = uTextured == 1 ? texture(uTexture, vUv) : vec4(1.0);
    fragColor = vColor * t;
}
)";

}  // namespace Shaders
