#include "platform/render/Renderer.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "platform/log/Log.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/Gl.h"
#include "platform/render/InstanceBatcher.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Shaders.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiFont.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/Screen.h"
#include "platform/window/Window.h"

namespace {

Renderer* gCurrent = nullptr;

// Light of the arena: a warm sun from the front left, a sky-blue fill from above and a
// grass-tinted bounce from below, so that flat-shaded faces read as distinct shades.
const Vector3 kSunTowards = glm::normalize(Vector3(-0.45f, 1.0f, -0.55f));
const Vector3 kSunColour{0.62f, 0.58f, 0.50f};
const Vector3 kSkyColour{0.62f, 0.66f, 0.74f};
const Vector3 kGroundColour{0.40f, 0.38f, 0.36f};
// Shadows lie this far above their floor so that they never fight with it for depth.
constexpr float kShadowLiftUnits = 0.02f;
// A shadow fades out completely when its object is this high above the floor.
constexpr float kShadowFadeHeightUnits = 6.0f;

struct GpuVertex {
    float pos[3];
    float normal[3];
    float color[4];
    float boneIndex[4];
    float boneWeight[4];
};

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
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

struct SpriteVertex {
    float pos[3];
    float uv[2];
    float color[4];
};

// A bright, fully saturated colour round the colour wheel (confetti).
Vector3 HueColour(float hue) {
    float h = (hue - std::floor(hue)) * 6.0f;
    float x = 1.0f - std::abs(std::fmod(h, 2.0f) - 1.0f);
    if (h < 1) return {1, x, 0.15f};
    if (h < 2) return {x, 1, 0.15f};
    if (h < 3) return {0.15f, 1, x};
    if (h < 4) return {0.15f, x, 1};
    if (h < 5) return {x, 0.15f, 1};
    return {1, 0.15f, x};
}

GLuint Compile(GLenum type, const char* body, bool es, std::string& error) {
    const char* version = es ? "#version 300 es\n" : "#version 330 core\n";
    // Every shader runs at full float precision (ES needs it said; desktop GLSL ignores it).
    const char* precision = "precision highp float;\n";
    const char* sources[3] = {version, precision, body};
    GLuint s = glCreateShader(type);
    glShaderSource(s, 3, sources, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof(log), nullptr, log);
        error = std::string("shader: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

GLuint Link(const char* vs, const char* fs, bool es, std::string& error) {
    GLuint v = Compile(GL_VERTEX_SHADER, vs, es, error);
    if (!v) return 0;
    GLuint f = Compile(GL_FRAGMENT_SHADER, fs, es, error);
    if (!f) {
        glDeleteShader(v);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof(log), nullptr, log);
        error = std::string("shader link: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

void Upload(GLuint buffer, GLenum target, const void* data, size_t bytes, size_t& capacity) {
    glBindBuffer(target, buffer);
    if (bytes > capacity) {
        capacity = std::max(bytes, capacity * 2);
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    }
    if (bytes > 0) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

// Enables one float vertex attribute read from the bound array buffer at a byte offset; a divisor
// of 1 steps it once per instance instead of once per vertex.
void FloatAttribute(GLuint index, GLint size, GLsizei stride, size_t offset, GLuint divisor = 0) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
    if (divisor != 0) glVertexAttribDivisor(index, divisor);
}

// A vertex array over the shared unit quad (attribute 0) whose instances come from instanceVbo.
void BindQuadArray(GLuint vao, GLuint quadVbo, GLuint instanceVbo) {
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
    FloatAttribute(0, 2, 2 * sizeof(float), 0);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
}

}  // namespace

struct Renderer::Impl {
    Window* window = nullptr;
    std::string error;
    bool ready = false;
    RenderStats stats;

    GLuint meshProgram = 0, shadowProgram = 0, particleProgram = 0, spriteProgram = 0;
    GLint uMeshViewProj = -1, uMeshSkinned = -1, uMeshBones = -1, uSunDir = -1, uSunColor = -1, uSky = -1,
          uGround = -1;
    GLint uShadowViewProj = -1;
    GLint uParticleViewProj = -1, uParticleRight = -1, uParticleUp = -1;
    GLint uSpriteViewProj = -1, uSpriteTextured = -1, uSpriteTexture = -1;

    GLuint instanceVbo = 0;
    size_t instanceCapacity = 0;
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
    std::vector<SpriteVertex> spriteVertices;
    std::vector<uint32_t> spriteIndices;
    std::vector<uint32_t> codepoints;
    struct OverlayRun {
        uint8_t texture;
        size_t first, count;
    };
    std::vector<OverlayRun> runs;
    UiDrawList overlay;

    Matrix4 view{1.0f}, proj{1.0f}, viewProj{1.0f};
    Vector4 frustum[6];
    bool Visible(const Vector3& centre, float radius) const;
    Vector3 camRight{1, 0, 0}, camUp{0, 1, 0};

    bool Init();
    void Release();
    bool EnsureTarget(int w, int h);
    GpuMesh* MeshFor(const Mesh& mesh);
    // A texture for a CPU picture, uploaded again when its version grows.
    GLuint TextureFor(uint32_t key, int w, int h, const uint8_t* rgba, uint32_t version);
    void DrawScene();
    void DrawMeshes();
    void DrawShadows();
    void DrawParticles();
    void DrawText();
    void DrawOverlay();
    void DrawSprites(const Matrix4& viewProj, GLuint texture, size_t first, size_t count);
};

bool Renderer::Impl::Init() {
    bool es = !Gl::IsDesktop();
    meshProgram = Link(Shaders::MeshVertex, Shaders::MeshFragment, es, error);
    shadowProgram = meshProgram ? Link(Shaders::ShadowVertex, Shaders::ShadowFragment, es, error) : 0;
    particleProgram = shadowProgram ? Link(Shaders::ParticleVertex, Shaders::ParticleFragment, es, error) : 0;
    spriteProgram = particleProgram ? Link(Shaders::SpriteVertex, Shaders::SpriteFragment, es, error) : 0;
    if (!spriteProgram) return false;
    uMeshViewProj = glGetUniformLocation(meshProgram, "uViewProj");
    uMeshSkinned = glGetUniformLocation(meshProgram, "uSkinned");
    uMeshBones = glGetUniformLocation(meshProgram, "uBones");
    uSunDir = glGetUniformLocation(meshProgram, "uSunDir");
    uSunColor = glGetUniformLocation(meshProgram, "uSunColor");
    uSky = glGetUniformLocation(meshProgram, "uSkyColor");
    uGround = glGetUniformLocation(meshProgram, "uGroundColor");
    uShadowViewProj = glGetUniformLocation(shadowProgram, "uViewProj");
    uParticleViewProj = glGetUniformLocation(particleProgram, "uViewProj");
    uParticleRight = glGetUniformLocation(particleProgram, "uRight");
    uParticleUp = glGetUniformLocation(particleProgram, "uUp");
    uSpriteViewProj = glGetUniformLocation(spriteProgram, "uViewProj");
    uSpriteTextured = glGetUniformLocation(spriteProgram, "uTextured");
    uSpriteTexture = glGetUniformLocation(spriteProgram, "uTexture");

    glGenBuffers(1, &instanceVbo);
    // A unit quad (two triangles, clockwise) shared by shadows and particles.
    const float quad[] = {-1, -1, -1, 1, 1, 1, -1, -1, 1, 1, 1, -1};
    glGenBuffers(1, &quadVbo);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);

    glGenVertexArrays(1, &shadowVao);
    glGenBuffers(1, &shadowVbo);
    BindQuadArray(shadowVao, quadVbo, shadowVbo);
    FloatAttribute(1, 4, sizeof(ShadowInstance), 0, 1);
    FloatAttribute(2, 1, sizeof(ShadowInstance), offsetof(ShadowInstance, opacity), 1);

    glGenVertexArrays(1, &particleVao);
    glGenBuffers(1, &particleVbo);
    BindQuadArray(particleVao, quadVbo, particleVbo);
    FloatAttribute(1, 4, sizeof(ParticleInstance), 0, 1);
    FloatAttribute(2, 4, sizeof(ParticleInstance), offsetof(ParticleInstance, color), 1);
    FloatAttribute(3, 2, sizeof(ParticleInstance), offsetof(ParticleInstance, spinShape), 1);

    glGenVertexArrays(1, &spriteVao);
    glGenBuffers(1, &spriteVbo);
    glGenBuffers(1, &spriteIbo);
    glBindVertexArray(spriteVao);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, spriteIbo);
    FloatAttribute(0, 3, sizeof(SpriteVertex), 0);
    FloatAttribute(1, 2, sizeof(SpriteVertex), offsetof(SpriteVertex, uv));
    FloatAttribute(2, 4, sizeof(SpriteVertex), offsetof(SpriteVertex, color));
    glBindVertexArray(0);

    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(1, &colorRb);
    glGenRenderbuffers(1, &depthRb);
    return glGetError() == GL_NO_ERROR || (error = "GL set-up failed", false);
}

void Renderer::Impl::Release() {
    for (auto& [id, m] : meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    meshes.clear();
    for (auto& [id, t] : textures) glDeleteTextures(1, &t.id);
    textures.clear();
    GLuint buffers[] = {instanceVbo, quadVbo, shadowVbo, particleVbo, spriteVbo, spriteIbo};
    glDeleteBuffers(6, buffers);
    GLuint vaos[] = {shadowVao, particleVao, spriteVao};
    glDeleteVertexArrays(3, vaos);
    glDeleteFramebuffers(1, &fbo);
    glDeleteRenderbuffers(1, &colorRb);
    glDeleteRenderbuffers(1, &depthRb);
    for (GLuint p : {meshProgram, shadowProgram, particleProgram, spriteProgram}) {
        if (p) glDeleteProgram(p);
    }
    meshProgram = shadowProgram = particleProgram = spriteProgram = 0;
    instanceCapacity = shadowCapacity = particleCapacity = spriteCapacity = spriteIndexCapacity = 0;
    fboW = fboH = 0;
}

// The six planes of the view volume, pointing inwards (rows of the view-projection matrix).
void FrustumPlanes(const Matrix4& m, Vector4* planes) {
    Matrix4 t = glm::transpose(m);
    planes[0] = t[3] + t[0];
    planes[1] = t[3] - t[0];
    planes[2] = t[3] + t[1];
    planes[3] = t[3] - t[1];
    planes[4] = t[3] + t[2];
    planes[5] = t[3] - t[2];
    for (int i = 0; i < 6; ++i) planes[i] /= glm::length(Vector3(planes[i]));
}

bool Renderer::Impl::Visible(const Vector3& centre, float radius) const {
    for (const Vector4& p : frustum) {
        if (glm::dot(Vector3(p), centre) + p.w < -radius) return false;
    }
    return true;
}

bool Renderer::Impl::EnsureTarget(int w, int h) {
    if (w == fboW && h == fboH) return true;
    glBindRenderbuffer(GL_RENDERBUFFER, colorRb);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, depthRb);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthRb);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "the off-screen frame of " + std::to_string(w) + "x" + std::to_string(h) + " is not complete";
        return false;
    }
    fboW = w;
    fboH = h;
    return true;
}

GpuMesh* Renderer::Impl::MeshFor(const Mesh& mesh) {
    GpuMesh& g = meshes[mesh.Id()];
    if (g.version == mesh.Version() && g.vao) return &g;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
    }
    std::vector<GpuVertex> verts(mesh.Positions.size());
    for (size_t i = 0; i < verts.size(); ++i) {
        GpuVertex& v = verts[i];
        std::memcpy(v.pos, &mesh.Positions[i], sizeof(v.pos));
        Vector3 n = i < mesh.Normals.size() ? mesh.Normals[i] : Vector3(0, 1, 0);
        std::memcpy(v.normal, &n, sizeof(v.normal));
        Color c = i < mesh.Colors.size() ? mesh.Colors[i] : Color();
        v.color[0] = c.r;
        v.color[1] = c.g;
        v.color[2] = c.b;
        v.color[3] = c.a;
        BoneWeights w = i < mesh.Bones.size() ? mesh.Bones[i] : BoneWeights{};
        for (int k = 0; k < 4; ++k) {
            v.boneIndex[k] = static_cast<float>(std::min<int>(w.index[k], SkinnedMeshRenderer::MaxBones - 1));
            v.boneWeight[k] = w.weight[k];
        }
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(GpuVertex)), verts.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Indices.size() * sizeof(uint32_t)),
                 mesh.Indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(GpuVertex);
    FloatAttribute(0, 3, stride, offsetof(GpuVertex, pos));
    FloatAttribute(1, 3, stride, offsetof(GpuVertex, normal));
    FloatAttribute(2, 4, stride, offsetof(GpuVertex, color));
    FloatAttribute(3, 4, stride, offsetof(GpuVertex, boneIndex));
    FloatAttribute(4, 4, stride, offsetof(GpuVertex, boneWeight));
    // Instance attributes are pointed at the instance buffer per batch.
    for (GLuint a = 5; a <= 10; ++a) glVertexAttribDivisor(a, 1);
    glBindVertexArray(0);
    g.indexCount = static_cast<GLsizei>(mesh.Indices.size());
    g.version = mesh.Version();
    g.centre = (mesh.BoundsMin() + mesh.BoundsMax()) * 0.5f;
    g.radius = 0;
    for (const Vector3& p : mesh.Positions) g.radius = std::max(g.radius, glm::length(p - g.centre));
    return &g;
}

GLuint Renderer::Impl::TextureFor(uint32_t key, int w, int h, const uint8_t* rgba, uint32_t version) {
    GpuTexture& t = textures[key];
    if (t.id && t.version == version) return t.id;
    if (!t.id) glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    t.version = version;
    return t.id;
}

namespace {
// Texture keys of the two UI atlases (picture ids start at 1 and never reach these).
constexpr uint32_t kFontTextureKey = 0xFFFFFFF0u;
constexpr uint32_t kSpriteTextureKey = 0xFFFFFFF1u;
}  // namespace

void Renderer::Impl::DrawScene() {
    stats = {};
    int w = Screen::Width(), h = Screen::Height();
    if (!EnsureTarget(w, h)) return;
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, w, h);
    Camera* cam = Camera::Main();
    Color bg = cam ? cam->BackgroundColor : Color(0.1f, 0.1f, 0.12f, 1);
    glClearColor(bg.r, bg.g, bg.b, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (cam) {
        view = cam->RenderViewMatrix();
        proj = cam->ProjectionMatrix(static_cast<float>(w) / static_cast<float>(h));
        viewProj = proj * view;
        FrustumPlanes(viewProj, frustum);
        camRight = cam->transform()->Right();
        camUp = cam->transform()->Up();
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // Fronts are clockwise in the engine's left-handed world, and stay so on screen.
        glFrontFace(GL_CW);
        DrawMeshes();
        glDisable(GL_CULL_FACE);
        DrawShadows();
        DrawParticles();
        DrawText();
        glDisable(GL_DEPTH_TEST);
    }
    DrawOverlay();
}

void Renderer::Impl::DrawMeshes() {
    batcher.Begin();
    skinned.clear();
    for (MeshRenderer* r : MeshRenderer::All()) {
        if (!r->gameObject() || !r->GetMesh() || !r->IsActiveAndEnabled()) continue;
        if (r->Tint().a <= 0.001f) continue;
        const Mesh& mesh = *r->GetMesh();
        if (mesh.Indices.empty()) continue;
        GpuMesh* g = MeshFor(mesh);
        if (r->IsSkinned()) {
            // Bones move the vertices about; a generous sphere round the skeleton's root.
            auto* s = static_cast<SkinnedMeshRenderer*>(r);
            Transform* root = s->Root() ? s->Root() : s->transform();
            Vector3 scale = root->LossyScale();
            float k = std::max(std::abs(scale.x), std::max(std::abs(scale.y), std::abs(scale.z)));
            if (!Visible(root->TransformPoint(g->centre), (g->radius + 1.0f) * k)) continue;
            skinned.push_back(s);
            continue;
        }
        Matrix4 model = r->transform()->LocalToWorldMatrix();
        float k = std::sqrt(std::max(glm::dot(Vector3(model[0]), Vector3(model[0])),
                                     std::max(glm::dot(Vector3(model[1]), Vector3(model[1])),
                                              glm::dot(Vector3(model[2]), Vector3(model[2])))));
        if (!Visible(Vector3(model * Vector4(g->centre, 1.0f)), g->radius * k)) continue;
        batcher.Add(&mesh, model, r->Tint(), r->Emission(), g->radius);
    }
    batcher.Build();
    glUseProgram(meshProgram);
    glUniformMatrix4fv(uMeshViewProj, 1, GL_FALSE, &viewProj[0][0]);
    glUniform3fv(uSunDir, 1, &kSunTowards[0]);
    glUniform3fv(uSunColor, 1, &kSunColour[0]);
    glUniform3fv(uSky, 1, &kSkyColour[0]);
    glUniform3fv(uGround, 1, &kGroundColour[0]);

    // Skinned meshes: one call each, bone matrices as uniforms, instance values as constants.
    glUniform1i(uMeshSkinned, 1);
    for (SkinnedMeshRenderer* s : skinned) {
        const Mesh& mesh = *s->GetMesh();
        if (s->Bones().empty() || mesh.Indices.empty()) continue;
        GpuMesh* g = MeshFor(mesh);
        s->ComputeSkinMatrices(skinMatrices);
        int count = std::min<int>(static_cast<int>(skinMatrices.size()), SkinnedMeshRenderer::MaxBones);
        glUniformMatrix4fv(uMeshBones, count, GL_FALSE, &skinMatrices[0][0][0]);
        glBindVertexArray(g->vao);
        for (GLuint a = 5; a <= 10; ++a) glDisableVertexAttribArray(a);
        glVertexAttrib4f(9, s->Tint().r, s->Tint().g, s->Tint().b, s->Tint().a);
        glVertexAttrib4f(10, s->Emission().r, s->Emission().g, s->Emission().b, 0);
        bool blend = s->Tint().a < 0.999f;
        if (blend) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        glDrawElements(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr);
        if (blend) glDisable(GL_BLEND);
        ++stats.drawCalls;
        ++stats.instances;
        stats.triangles += g->indexCount / 3;
    }

    glUniform1i(uMeshSkinned, 0);
    const auto& inst = batcher.Instances();
    Upload(instanceVbo, GL_ARRAY_BUFFER, inst.data(), inst.size() * sizeof(InstanceData), instanceCapacity);
    for (const InstanceBatch& b : batcher.Batches()) {
        if (b.mesh->Indices.empty()) continue;
        GpuMesh* g = MeshFor(*b.mesh);
        glBindVertexArray(g->vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        size_t base = static_cast<size_t>(b.first) * sizeof(InstanceData);
        const GLsizei stride = sizeof(InstanceData);
        for (GLuint c = 0; c < 4; ++c) FloatAttribute(5 + c, 4, stride, base + c * 4 * sizeof(float));
        FloatAttribute(9, 4, stride, base + offsetof(InstanceData, tint));
        FloatAttribute(10, 4, stride, base + offsetof(InstanceData, emission));
        if (b.blended) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        }
        glDrawElementsInstanced(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(b.count));
        if (b.blended) {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        }
        ++stats.drawCalls;
        stats.instances += static_cast<int>(b.count);
        stats.triangles += g->indexCount / 3 * static_cast<int>(b.count);
    }
    glBindVertexArray(0);
}

void Renderer::Impl::DrawShadows() {
    shadows.clear();
    for (BlobShadow* s : BlobShadow::All()) {
        if (!s->gameObject() || !s->IsActiveAndEnabled() || s->Radius <= 0) continue;
        Vector3 p = s->transform()->Position();
        float height = std::max(0.0f, p.y - s->FloorY);
        float fade = 1.0f - Math::Clamp01(height / kShadowFadeHeightUnits);
        if (fade <= 0) continue;
        ShadowInstance i{{p.x, s->FloorY + kShadowLiftUnits, p.z, s->Radius * (0.6f + 0.4f * fade)},
                         s->Opacity * fade};
        shadows.push_back(i);
    }
    if (shadows.empty()) return;
    Upload(shadowVbo, GL_ARRAY_BUFFER, shadows.data(), shadows.size() * sizeof(ShadowInstance), shadowCapacity);
    glUseProgram(shadowProgram);
    glUniformMatrix4fv(uShadowViewProj, 1, GL_FALSE, &viewProj[0][0]);
    glBindVertexArray(shadowVao);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(shadows.size()));
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    ++stats.drawCalls;
}

void Renderer::Impl::DrawParticles() {
    glUseProgram(particleProgram);
    glUniformMatrix4fv(uParticleViewProj, 1, GL_FALSE, &viewProj[0][0]);
    glUniform3fv(uParticleRight, 1, &camRight[0]);
    glUniform3fv(uParticleUp, 1, &camUp[0]);
    glBindVertexArray(particleVao);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    // Two passes, alpha-blended effects first, then the glowing ones on top.
    for (int pass = 0; pass < 2; ++pass) {
        particles.clear();
        for (ParticleSystem* ps : ParticleSystem::All()) {
            if (!ps->gameObject() || !ps->IsActiveAndEnabled() || ps->Particles().empty()) continue;
            const ParticleSettings& st = ps->Settings();
            if (st.Additive != (pass == 1)) continue;
            Matrix4 local = st.WorldSpace ? Matrix4(1.0f) : ps->transform()->LocalToWorldMatrix();
            for (const Particle& p : ps->Particles()) {
                float t = Math::Clamp01(p.age / p.lifetime);
                Color c = Color::Lerp(st.ColorStart, st.ColorEnd, t);
                if (st.Rainbow) {
                    Vector3 h = HueColour(p.hue);
                    c = Color(c.r * h.x, c.g * h.y, c.b * h.z, c.a);
                }
                float size = Math::Lerp(st.SizeStart, st.SizeEnd, t);
                Vector3 pos = st.WorldSpace ? p.position : Vector3(local * Vector4(p.position, 1));
                particles.push_back({{pos.x, pos.y, pos.z, size}, {c.r, c.g, c.b, c.a},
                                     {p.spin + p.age * 3.0f, st.Square ? 1.0f : 0.0f}});
            }
        }
        if (particles.empty()) continue;
        if (pass == 0) {
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        } else {
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        }
        Upload(particleVbo, GL_ARRAY_BUFFER, particles.data(), particles.size() * sizeof(ParticleInstance),
               particleCapacity);
        glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(particles.size()));
        ++stats.drawCalls;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void Renderer::Impl::DrawSprites(const Matrix4& vp, GLuint texture, size_t first, size_t count) {
    glUseProgram(spriteProgram);
    glUniformMatrix4fv(uSpriteViewProj, 1, GL_FALSE, &vp[0][0]);
    glUniform1i(uSpriteTextured, texture ? 1 : 0);
    glUniform1i(uSpriteTexture, 0);
    glActiveTexture(GL_TEXTURE0);
    if (texture) glBindTexture(GL_TEXTURE_2D, texture);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(first * sizeof(uint32_t)));
    ++stats.drawCalls;
}

void Renderer::Impl::DrawText() {
    UiFont& font = UiFont::Get();
    spriteVertices.clear();
    spriteIndices.clear();
    bool any = false;
    for (TextMesh* t : TextMesh::All()) {
        if (!t->gameObject() || !t->IsActiveAndEnabled() || t->Text().empty()) continue;
        Color c = t->GetColor();
        if (c.a <= 0.004f) continue;
        if (!any) {
            // The face is found on first use; without one the labels show placeholder boxes.
            font.Load(nullptr);
            any = true;
        }
        Transform* tr = t->transform();
        float size = t->CharacterSize() * tr->LossyScale().y;
        Vector3 right = t->Billboard() ? camRight : tr->Right();
        Vector3 up = t->Billboard() ? camUp : tr->Up();
        float width = font.Measure(t->Text());
        float ascent = font.Ascent();
        // Centred on the object: half the width to the left, half the ascent down.
        Vector3 origin = tr->Position() - right * (width * 0.5f * size) - up * (ascent * 0.5f * size);
        Color outline = t->Outline();
        outline.a *= c.a;
        // An outline is the text drawn four times, slightly offset, behind the text itself.
        const float o = 0.05f;
        const Vector2 offsets[5] = {{-o, -o}, {o, -o}, {-o, o}, {o, o}, {0, 0}};
        int first = outline.a > 0.004f ? 0 : 4;
        codepoints.clear();
        UiFont::DecodeUtf8(t->Text(), codepoints);
        for (int k = first; k < 5; ++k) {
            Color col = k < 4 ? outline : c;
            Vector3 pen = origin + right * (offsets[k].x * size) + up * (offsets[k].y * size);
            for (uint32_t cp : codepoints) {
                const FontGlyph& g = font.Glyph(cp);
                if (g.x1 > g.x0) {
                    uint32_t base = static_cast<uint32_t>(spriteVertices.size());
                    Vector3 p00 = pen + right * (g.x0 * size) + up * (g.y0 * size);
                    Vector3 p10 = pen + right * (g.x1 * size) + up * (g.y0 * size);
                    Vector3 p11 = pen + right * (g.x1 * size) + up * (g.y1 * size);
                    Vector3 p01 = pen + right * (g.x0 * size) + up * (g.y1 * size);
                    // The atlas runs top row first: v0 is the glyph's top edge.
                    spriteVertices.push_back({{p00.x, p00.y, p00.z}, {g.u0, g.v1}, {col.r, col.g, col.b, col.a}});
                    spriteVertices.push_back({{p10.x, p10.y, p10.z}, {g.u1, g.v1}, {col.r, col.g, col.b, col.a}});
                    spriteVertices.push_back({{p11.x, p11.y, p11.z}, {g.u1, g.v0}, {col.r, col.g, col.b, col.a}});
                    spriteVertices.push_back({{p01.x, p01.y, p01.z}, {g.u0, g.v0}, {col.r, col.g, col.b, col.a}});
                    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) spriteIndices.push_back(base + i);
                }
                pen += right * (g.advance * size);
            }
        }
    }
    if (spriteIndices.empty()) return;
    GLuint tex = TextureFor(kFontTextureKey, font.Width(), font.Height(), font.Pixels().data(), font.Version());
    glBindVertexArray(spriteVao);
    Upload(spriteVbo, GL_ARRAY_BUFFER, spriteVertices.data(), spriteVertices.size() * sizeof(SpriteVertex),
           spriteCapacity);
    Upload(spriteIbo, GL_ELEMENT_ARRAY_BUFFER, spriteIndices.data(), spriteIndices.size() * sizeof(uint32_t),
           spriteIndexCapacity);
    // Labels stay readable in front of everything: no depth test.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    DrawSprites(viewProj, tex, 0, spriteIndices.size());
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

void Renderer::Impl::DrawOverlay() {
    UiSystem::BuildDrawList(overlay);
    if (overlay.Quads.empty()) return;
    int w = Screen::Width(), h = Screen::Height();
    spriteVertices.clear();
    spriteIndices.clear();
    // Runs of quads on the same atlas become one call each.
    runs.clear();
    for (const UiQuad& q : overlay.Quads) {
        uint32_t base = static_cast<uint32_t>(spriteVertices.size());
        const Color& c = q.color;
        spriteVertices.push_back({{q.rect.min.x, q.rect.min.y, 0}, {q.uvMin.x, q.uvMin.y}, {c.r, c.g, c.b, c.a}});
        spriteVertices.push_back({{q.rect.max.x, q.rect.min.y, 0}, {q.uvMax.x, q.uvMin.y}, {c.r, c.g, c.b, c.a}});
        spriteVertices.push_back({{q.rect.max.x, q.rect.max.y, 0}, {q.uvMax.x, q.uvMax.y}, {c.r, c.g, c.b, c.a}});
        spriteVertices.push_back({{q.rect.min.x, q.rect.max.y, 0}, {q.uvMin.x, q.uvMax.y}, {c.r, c.g, c.b, c.a}});
        size_t first = spriteIndices.size();
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) spriteIndices.push_back(base + i);
        if (!runs.empty() && runs.back().texture == static_cast<uint8_t>(q.texture)) {
            runs.back().count += 6;
        } else {
            runs.push_back({static_cast<uint8_t>(q.texture), first, 6});
        }
    }
    glBindVertexArray(spriteVao);
    Upload(spriteVbo, GL_ARRAY_BUFFER, spriteVertices.data(), spriteVertices.size() * sizeof(SpriteVertex),
           spriteCapacity);
    Upload(spriteIbo, GL_ELEMENT_ARRAY_BUFFER, spriteIndices.data(), spriteIndices.size() * sizeof(uint32_t),
           spriteIndexCapacity);
    // Screen pixels with the origin at the bottom left, y up.
    Matrix4 ortho = glm::ortho(0.0f, static_cast<float>(w), 0.0f, static_cast<float>(h), -1.0f, 1.0f);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    UiFont& font = UiFont::Get();
    SpriteAtlas& sprites = SpriteAtlas::Get();
    for (const auto& r : runs) {
        GLuint tex = r.texture == static_cast<uint8_t>(UiTexture::Font)
                         ? TextureFor(kFontTextureKey, font.Width(), font.Height(), font.Pixels().data(), font.Version())
                         : TextureFor(kSpriteTextureKey, sprites.Width(), sprites.Height(), sprites.Pixels().data(),
                                      sprites.Version());
        DrawSprites(ortho, tex, r.first, r.count);
    }
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// ---- the service -------------------------------------------------------------------------

Renderer::Renderer() : _impl(std::make_unique<Impl>()) {}

Renderer::~Renderer() { Shutdown(); }

bool Renderer::Init(Window* window) {
    Shutdown();
    _impl->window = window;
    _impl->error.clear();
    if (!window || !window->IsOpen()) {
        _impl->error = "no window with a GL context";
        return false;
    }
    if (!_impl->Init()) {
        _impl->Release();
        return false;
    }
    _impl->ready = true;
    gCurrent = this;
    ParticleSystem::SetSimulateParticles(true);
    return true;
}

void Renderer::Shutdown() {
    if (!_impl->ready) return;
    _impl->Release();
    _impl->ready = false;
    if (gCurrent == this) {
        gCurrent = nullptr;
        ParticleSystem::SetSimulateParticles(false);
    }
}

const std::string& Renderer::Error() const { return _impl->error; }
const RenderStats& Renderer::Stats() const { return _impl->stats; }
Renderer* Renderer::Current() { return gCurrent; }

void Renderer::DrawFrame() {
    if (_impl->ready) _impl->DrawScene();
}

void Renderer::Render() {
    if (!_impl->ready) return;
    _impl->DrawScene();
    // Scale the frame into the window, keeping its aspect; the bars are black.
    PixelRect v = Screen::Viewport();
    int winH = Screen::WindowHeight();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _impl->fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, Screen::WindowWidth(), winH);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glBlitFramebuffer(0, 0, _impl->fboW, _impl->fboH, v.x, winH - v.y - v.h, v.x + v.w, winH - v.y, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (_impl->window) _impl->window->Swap();
}

void Renderer::Finish() {
    if (_impl->ready) glFinish();
}

Image Renderer::ReadFrame() const {
    Image img;
    if (!_impl->ready || _impl->fboW <= 0) return img;
    img = Image(_impl->fboW, _impl->fboH);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _impl->fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<uint8_t> rows(img.rgba.size());
    glReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL's rows run bottom up; images run top down.
    size_t stride = static_cast<size_t>(img.width) * 4;
    for (int y = 0; y < img.height; ++y) {
        std::memcpy(&img.rgba[static_cast<size_t>(y) * stride],
                    &rows[static_cast<size_t>(img.height - 1 - y) * stride], stride);
    }
    // The frame is opaque whatever blending left in its alpha.
    for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return img;
}
