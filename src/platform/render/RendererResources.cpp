/*
 * Creates, caches and frees the GL objects that the drawing passes use. Init links the programs,
 * looks up their uniforms and lays out the vertex arrays, so it must succeed before anything is
 * drawn; Release undoes it and empties the caches. EnsureTarget gives the off-screen framebuffer
 * its storage when the size changes. MeshFor and TextureFor upload on first use and again when the
 * version differs, and otherwise return the cached object. All of it needs a current GL context,
 * and the attribute numbers set here must match the layout locations in the shaders.
 */
#include <algorithm>
#include <cstring>

#include "platform/render/GlHelpers.h"
#include "platform/render/InstanceBatcher.h"
#include "platform/render/Mesh.h"
#include "platform/render/RendererImpl.h"
#include "platform/render/Shaders.h"
#include "platform/render/SkinnedMeshRenderer.h"

using GlHelpers::BindQuadArray;
using GlHelpers::FloatAttribute;
using GlHelpers::Link;

// ---- GL objects and the caches of meshes and textures ----------------------------------------

namespace {

// Both builds share one source and differ in the defines. A uniform that a build lacks, such as
// uBones without SKINNED, gets location -1, which GL ignores when it is set.
bool LinkMesh(MeshProgram& m, bool es, const char* defines, std::string& error) {
    m.id = Link(Shaders::MeshVertex, Shaders::MeshFragment, es, error, defines);
    if (!m.id) return false;
    m.viewProj = glGetUniformLocation(m.id, "uViewProj");
    m.bones = glGetUniformLocation(m.id, "uBones");
    m.sunDir = glGetUniformLocation(m.id, "uSunDir");
    m.sunColor = glGetUniformLocation(m.id, "uSunColor");
    m.sky = glGetUniformLocation(m.id, "uSkyColor");
    m.ground = glGetUniformLocation(m.id, "uGroundColor");
    return true;
}

}  // namespace

bool Renderer::Impl::Init() {
    bool es = !Gl::IsDesktop();
    // Each link is tried only if the one before it worked, so a non-zero spriteProgram means that
    // every program linked, and one test covers them all.
    bool meshes = LinkMesh(staticMesh, es, "", error) && LinkMesh(skinnedMesh, es, "#define SKINNED 1\n", error);
    shadowProgram = meshes ? Link(Shaders::ShadowVertex, Shaders::ShadowFragment, es, error) : 0;
    particleProgram = shadowProgram ? Link(Shaders::ParticleVertex, Shaders::ParticleFragment, es, error) : 0;
    spriteProgram = particleProgram ? Link(Shaders::SpriteVertex, Shaders::SpriteFragment, es, error) : 0;
    if (!spriteProgram) return false;
    uShadowViewProj = glGetUniformLocation(shadowProgram, "uViewProj");
    uParticleViewProj = glGetUniformLocation(particleProgram, "uViewProj");
    uParticleRight = glGetUniformLocation(particleProgram, "uRight");
    uParticleUp = glGetUniformLocation(particleProgram, "uUp");
    uSpriteViewProj = glGetUniformLocation(spriteProgram, "uViewProj");
    uSpriteTextured = glGetUniformLocation(spriteProgram, "uTextured");
    uSpriteTexture = glGetUniformLocation(spriteProgram, "uTexture");

    // A unit quad (two triangles, clockwise) shared by shadows and particles.
    const float quad[] = {-1, -1, -1, 1, 1, 1, -1, -1, 1, 1, 1, -1};
    glGenBuffers(1, &quadVbo);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);

    glGenVertexArrays(1, &shadowVao);
    glGenBuffers(1, &shadowVbo);
    BindQuadArray(shadowVao, quadVbo, shadowVbo);
    // Attribute 1 packs the centre in xyz and the radius in w. The closing 1 makes it advance once
    // per instance, while the quad's corners advance per vertex.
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
    // The index buffer binding is stored in the vertex array object, so it has to be made while
    // spriteVao is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, spriteIbo);
    FloatAttribute(0, 3, sizeof(SpriteVertex), 0);
    FloatAttribute(1, 2, sizeof(SpriteVertex), offsetof(SpriteVertex, uv));
    FloatAttribute(2, 4, sizeof(SpriteVertex), offsetof(SpriteVertex, color));
    glBindVertexArray(0);

    // These are just names so far; EnsureTarget gives them storage once a size is known.
    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(1, &colorRb);
    glGenRenderbuffers(1, &depthRb);
    // The comma expression records the message and yields false, so any GL error pending at this
    // point makes Init fail.
    return glGetError() == GL_NO_ERROR || (error = "GL set-up failed", false);
}

// Frees what Init and the caches made. Pointers returned by MeshFor and texture ids from
// TextureFor are dead afterwards.
void Renderer::Impl::Release() {
    for (auto& [id, m] : meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
        glDeleteBuffers(1, &m.instances);
    }
    meshes.clear();
    for (auto& [id, t] : textures) glDeleteTextures(1, &t.id);
    textures.clear();
    GLuint buffers[] = {quadVbo, shadowVbo, particleVbo, spriteVbo, spriteIbo};
    glDeleteBuffers(5, buffers);
    GLuint vaos[] = {shadowVao, particleVao, spriteVao};
    glDeleteVertexArrays(3, vaos);
    glDeleteFramebuffers(1, &fbo);
    glDeleteRenderbuffers(1, &colorRb);
    glDeleteRenderbuffers(1, &depthRb);
    for (GLuint p : {staticMesh.id, skinnedMesh.id, shadowProgram, particleProgram, spriteProgram}) {
        if (p) glDeleteProgram(p);
    }
    // Names go back to zero because GL ignores zero in its delete calls, so a second Release does
    // no harm. The capacities described buffers that are now gone, and a zero target size makes
    // EnsureTarget allocate again.
    staticMesh = skinnedMesh = {};
    shadowProgram = particleProgram = spriteProgram = 0;
    quadVbo = shadowVbo = particleVbo = spriteVbo = spriteIbo = 0;
    shadowVao = particleVao = spriteVao = 0;
    fbo = colorRb = depthRb = 0;
    shadowCapacity = particleCapacity = spriteCapacity = spriteIndexCapacity = 0;
    fboW = fboH = 0;
}

// Reallocates only on a change of size. A change leaves fbo bound while the early return binds
// nothing, so a caller must bind the framebuffer it wants.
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
    // The size is stored only after the completeness check, so a failed attempt isn't mistaken for
    // a finished target and the same size is tried again next time.
    fboW = w;
    fboH = h;
    return true;
}

// Finds the GPU copy of a mesh by its id and rebuilds it when the version differs. A change to the
// mesh's data that leaves Version() alone isn't picked up. The vertex array is unbound after a
// rebuild, so callers bind g->vao themselves.
GpuMesh* Renderer::Impl::MeshFor(const Mesh& mesh) {
    GpuMesh& g = meshes[mesh.Id()];
    if (g.version == mesh.Version() && g.vao) return &g;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        glGenBuffers(1, &g.instances);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.instances);
        const GLsizei stride = sizeof(InstanceData);
        // A mat4 attribute takes four locations, one per column: 5 to 8 at byte offsets 0, 16, 32
        // and 48. The model matrix must therefore come first in InstanceData.
        for (GLuint c = 0; c < 4; ++c) FloatAttribute(5 + c, 4, stride, c * 4 * sizeof(float), 1);
        FloatAttribute(9, 4, stride, offsetof(InstanceData, tint), 1);
        FloatAttribute(10, 4, stride, offsetof(InstanceData, emission), 1);
        g.instanceCapacity = 0;
        g.instanceArrays = true;
    }
    std::vector<GpuVertex> verts(mesh.Positions.size());
    for (size_t i = 0; i < verts.size(); ++i) {
        GpuVertex& v = verts[i];
        std::memcpy(v.pos, &mesh.Positions[i], sizeof(v.pos));
        // Normals, colours and bones may be shorter than the positions; vertices beyond their end
        // get an upward normal, the default colour and default weights.
        Vector3 n = i < mesh.Normals.size() ? mesh.Normals[i] : Vector3(0, 1, 0);
        std::memcpy(v.normal, &n, sizeof(v.normal));
        Color c = i < mesh.Colors.size() ? mesh.Colors[i] : Color();
        v.color[0] = c.r;
        v.color[1] = c.g;
        v.color[2] = c.b;
        v.color[3] = c.a;
        BoneWeights w = i < mesh.Bones.size() ? mesh.Bones[i] : BoneWeights{};
        for (int k = 0; k < 4; ++k) {
            // Indices are held to the shader's array of 32 matrices, so 40 becomes 31. They travel
            // as floats, and the shader turns them back into ints.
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
    // Each attribute remembers the array buffer bound when it is set, so these calls must follow
    // the binding of g.vbo.
    FloatAttribute(0, 3, stride, offsetof(GpuVertex, pos));
    FloatAttribute(1, 3, stride, offsetof(GpuVertex, normal));
    FloatAttribute(2, 4, stride, offsetof(GpuVertex, color));
    FloatAttribute(3, 4, stride, offsetof(GpuVertex, boneIndex));
    FloatAttribute(4, 4, stride, offsetof(GpuVertex, boneWeight));
    glBindVertexArray(0);
    g.indexCount = static_cast<GLsizei>(mesh.Indices.size());
    g.version = mesh.Version();
    // The culling sphere is renewed with the geometry, or a changed mesh would be culled by its
    // old shape.
    BoundingSphere bounds = MeshBoundingSphere(mesh);
    g.centre = bounds.centre;
    g.radius = bounds.radius;
    return &g;
}

// Returns the texture for a key and uploads the pixels again when the version differs. On a cache
// hit rgba isn't read and nothing is bound, so a caller has to bind the returned id itself.
GLuint Renderer::Impl::TextureFor(uint32_t key, int w, int h, const uint8_t* rgba, uint32_t version) {
    GpuTexture& t = textures[key];
    if (t.id && t.version == version) return t.id;
    if (!t.id) glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // There are no mipmaps, and GL's default minifying filter expects them; without this line the
    // texture would count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamping keeps linear filtering at one edge from mixing in texels of the opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    t.version = version;
    return t.id;
}
