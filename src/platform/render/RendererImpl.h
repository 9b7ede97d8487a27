#pragma once
// The renderer's state behind Renderer, shared by its source files: the GL objects and their
// caches (RendererResources.cpp), the scene passes (RendererPasses.cpp) and the text and UI
// passes (RendererOverlay.cpp).
#include <chrono>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/Culling.h"
#include "platform/render/Gl.h"
#include "platform/render/InstanceBatcher.h"
#include "platform/render/RenderScale.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteBatch.h"
#include "platform/ui/UiDrawList.h"
#include "platform/window/Screen.h"

class Mesh;
class SkinnedMeshRenderer;

struct GpuVertex {
    float pos[3];
    float normal[3];
    float color[4];
    float boneIndex[4];
    float boneWeight[4];
};

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    // The mesh's own instance buffer: its vertex array reads the instance values from it at fixed
    // places, so a batch is an upload and a draw, not a dozen attribute calls (each one costs the
    // browser's main thread). Off while the mesh is drawn with bones.
    GLuint instances = 0;
    size_t instanceCapacity = 0;
    bool instanceArrays = true;
    GLsizei indexCount = 0;
    uint32_t version = 0;
    Vector3 centre{0};  // bounding sphere in the mesh's own space
    float radius = 0;
};

struct GpuTexture {
    GLuint id = 0;
    uint32_t version = 0;
};

struct ShadowInstance {
    float centre[4];
    float opacity;
};

struct ParticleInstance {
    float posSize[4];
    float color[4];
    float spinShape[2];
};

// Texture keys of the two UI atlases (picture ids start at 1 and never reach these).
constexpr uint32_t kFontTextureKey = 0xFFFFFFF0u;
constexpr uint32_t kSpriteTextureKey = 0xFFFFFFF1u;

// Where a frame is drawn: a framebuffer (0: the window's) of width x height pixels, and the
// rectangle of it the frame fills (GL's pixels, origin bottom left); the rest is bars.
struct FrameTarget {
    GLuint framebuffer = 0;
    PixelRect rect;
    int width = 0, height = 0;
};

// The lit mesh shader in its two builds: instanced model matrices, or bones (no per-vertex
// branch between the two: a software rasteriser would run both sides for every vertex).
struct MeshProgram {
    GLuint id = 0;
    GLint viewProj = -1, bones = -1, sunDir = -1, sunColor = -1, sky = -1, ground = -1;
};

struct Renderer::Impl {
    Window* window = nullptr;
    std::string error;
    bool ready = false;
    // The GL context was lost: its objects are gone and nothing is drawn until it is restored.
    bool lost = false;
    // The off-screen target holds the last frame at the game's own size (ReadFrame reads it).
    bool fullFrameDrawn = false;
    RenderStats stats;
    bool dynamicResolution = false;
    RenderScale scale;
    std::chrono::steady_clock::time_point lastPresent, frameStart;
    bool presented = false;
    double lastWork = 0;
    int drawnW = 0, drawnH = 0;

    MeshProgram staticMesh, skinnedMesh;
    GLuint shadowProgram = 0, particleProgram = 0, spriteProgram = 0;
    GLint uShadowViewProj = -1;
    GLint uParticleViewProj = -1, uParticleRight = -1, uParticleUp = -1;
    GLint uSpriteViewProj = -1, uSpriteTextured = -1, uSpriteTexture = -1;

    GLuint quadVbo = 0;
    GLuint shadowVao = 0, shadowVbo = 0;
    size_t shadowCapacity = 0;
    GLuint particleVao = 0, particleVbo = 0;
    size_t particleCapacity = 0;
    GLuint spriteVao = 0, spriteVbo = 0, spriteIbo = 0;
    size_t spriteCapacity = 0, spriteIndexCapacity = 0;

    GLuint fbo = 0, colorRb = 0, depthRb = 0;
    int fboW = 0, fboH = 0;

    std::unordered_map<uint32_t, GpuMesh> meshes;
    std::unordered_map<uint32_t, GpuTexture> textures;

    InstanceBatcher batcher;
    std::vector<SkinnedMeshRenderer*> skinned;
    std::vector<Matrix4> skinMatrices;
    std::vector<ShadowInstance> shadows;
    std::vector<ParticleInstance> particles;
    SpriteBatch sprites;
    std::vector<uint32_t> codepoints;
    UiDrawList overlay;

    Matrix4 view{1.0f}, proj{1.0f}, viewProj{1.0f};
    Frustum frustum;
    Vector3 camRight{1, 0, 0}, camUp{0, 1, 0};

    // Builds every GL object the renderer starts with (programs, buffers, vertex arrays, the
    // off-screen frame's names); meshes and textures follow on first use from their CPU copies.
    // The one path at start and after a lost context.
    bool Init();
    // Deletes every GL object and forgets it (on a lost context the deletes do nothing).
    void Release();
    // The frame at the game's size into the off-screen target.
    void DrawFullFrame();
    bool EnsureTarget(int w, int h);
    GpuMesh* MeshFor(const Mesh& mesh);
    // A texture for a CPU picture, uploaded again when its version grows.
    GLuint TextureFor(uint32_t key, int w, int h, const uint8_t* rgba, uint32_t version);
    void DrawScene(const FrameTarget& target);
    void UseMeshProgram(const MeshProgram& m);
    void DrawMeshes();
    void DrawShadows();
    void DrawParticles();
    void DrawText();
    void DrawOverlay();
    void UploadSprites();
    // The sprite program with its matrix; then runs of quads, the texture bound only when it changes.
    void BeginSprites(const Matrix4& viewProj);
    void DrawSprites(GLuint texture, size_t first, size_t count);
    GLuint boundSpriteTexture = 0;
};
