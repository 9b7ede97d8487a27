/*
 * Draws one frame of the scene into a given framebuffer. DrawScene clears the target, works out
 * the camera's view, projection and frustum, then runs meshes, shadows, particles and text in that
 * order before the overlay. The passes share viewProj, camRight, camUp and frustum, so they rely
 * on DrawScene having set these first. Each pass walks a registry of components, skips the
 * inactive ones, gathers instance data in a reused list and draws it instanced; skinned meshes are
 * the exception, with one call each. Passes that change blending or depth writes put them back
 * before they return.
 */
#include <algorithm>
#include <cmath>

#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/GlHelpers.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderPose.h"
#include "platform/render/RendererImpl.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/window/Screen.h"

using GlHelpers::FloatAttribute;
using GlHelpers::Upload;

namespace {

// Light of the arena: a warm sun from the front left, a sky-blue fill from above and a
// grass-tinted bounce from below, so that flat-shaded faces read as distinct shades.
const Vector3 kSunTowards = glm::normalize(Vector3(-0.45f, 1.0f, -0.55f));
// The shader adds the sun, scaled by the cosine between normal and sun direction, to an ambient
// colour mixed from ground (normal down) to sky (normal up). The sum multiplies the surface colour
// and is cut off at 1.
const Vector3 kSunColour{0.62f, 0.58f, 0.50f};
const Vector3 kSkyColour{0.62f, 0.66f, 0.74f};
const Vector3 kGroundColour{0.40f, 0.38f, 0.36f};
// Shadows lie this far above their floor so that they never fight with it for depth.
constexpr float kShadowLiftUnits = 0.02f;
// A shadow fades out completely when its object is this high above the floor.
constexpr float kShadowFadeHeightUnits = 6.0f;

// A bright, fully saturated colour round the colour wheel (confetti).
Vector3 HueColour(float hue) {
    // Subtracting the floor wraps any hue into 0..1, negative ones too, and h then picks one of
    // six sectors. Hue 0.25 gives h = 1.5 and x = 0.5, so the second sector returns {0.5, 1,
    // 0.15}. Hue 1.25 gives the same colour.
    float h = (hue - std::floor(hue)) * 6.0f;
    float x = 1.0f - std::abs(std::fmod(h, 2.0f) - 1.0f);
    if (h < 1) return {1, x, 0.15f};
    if (h < 2) return {x, 1, 0.15f};
    if (h < 3) return {0.15f, 1, x};
    if (h < 4) return {0.15f, x, 1};
    if (h < 5) return {x, 0.15f, 1};
    return {1, 0.15f, x};
}

}  // namespace

// ---- the scene: lit meshes, blob shadows and particles -----------------------------------------

void Renderer::Impl::DrawFullFrame() {
    // Draws into the off-screen target at the full screen size. fullFrameDrawn stays as it was
    // when the target can't be made, since nothing has been drawn then.
    int w = Screen::Width(), h = Screen::Height();
    if (!EnsureTarget(w, h)) return;
    DrawScene({fbo, {0, 0, w, h}, w, h});
    fullFrameDrawn = true;
}

void Renderer::Impl::DrawScene(const FrameTarget& t) {
    stats = {};
    // The game's own size: the camera's aspect and the UI's pixels, whatever size the frame is
    // drawn at.
    int w = Screen::Width(), h = Screen::Height();
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    // glClear obeys the scissor box, so a box left on by earlier drawing would leave part of the
    // target uncleared.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, t.width, t.height);
    Camera* cam = Camera::Main();
    Color bg = cam ? cam->BackgroundColor : Color(0.1f, 0.1f, 0.12f, 1);
    // Clearing depth also obeys the depth mask; with writes off, the old depth values would
    // survive the clear.
    glDepthMask(GL_TRUE);
    const PixelRect r = t.rect;
    bool whole = r == PixelRect{0, 0, t.width, t.height};
    if (whole) {
        // One clear of the whole target (the quick kind).
        glClearColor(bg.r, bg.g, bg.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        // The window: black bars round the frame. An off-screen frame: only the corner in use.
        if (t.framebuffer == 0) {
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        // The viewport doesn't limit glClear, so the scissor box has to confine the background
        // colour to the frame's rectangle.
        glEnable(GL_SCISSOR_TEST);
        glScissor(r.x, r.y, r.w, r.h);
        glClearColor(bg.r, bg.g, bg.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
    glViewport(r.x, r.y, r.w, r.h);
    RenderPose::BeginFrame();
    if (cam) {
        if (RenderPose::Blending()) {
            // The camera between its last two states too, or the world would judder against it.
            Transform* ct = cam->transform();
            Matrix4 world =
                RenderPose::Drawn(cam->DrawnPose(), ct->Parent(),
                                  glm::translate(Matrix4(1.0f), ct->Position()) * glm::mat4_cast(ct->Rotation()));
            view = CameraMath::ViewOfWorld(world, cam->RenderOffset);
            // The first two columns of the camera's world matrix are its right and up axes.
            // Normalising removes any scale, which would otherwise stretch the particles built
            // from them.
            camRight = glm::normalize(Vector3(world[0]));
            camUp = glm::normalize(Vector3(world[1]));
        } else {
            view = cam->RenderViewMatrix();
            camRight = cam->transform()->Right();
            camUp = cam->transform()->Up();
        }
        proj = cam->ProjectionMatrix(static_cast<float>(w) / static_cast<float>(h));
        // The projection stands on the left because vectors are columns: a point goes through the
        // view first. The frustum is taken from this product, so its planes are in world space and
        // can be tested against world-space spheres.
        viewProj = proj * view;
        frustum = Frustum::FromViewProjection(viewProj);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // Fronts are clockwise in the engine's left-handed world, and stay so on screen.
        glFrontFace(GL_CW);
        DrawMeshes();
        // Shadows and particles are flat quads that may face either way, so culling is off from
        // here on.
        glDisable(GL_CULL_FACE);
        DrawShadows();
        DrawParticles();
        DrawText();
        glDisable(GL_DEPTH_TEST);
    }
    // The overlay is drawn without a camera too; the frame is then just the default background
    // with the overlay on it.
    DrawOverlay();
}

// Uniform values belong to a program, so the static and the skinned build each need their own
// copy. viewProj must already hold this frame's matrix.
void Renderer::Impl::UseMeshProgram(const MeshProgram& m) {
    glUseProgram(m.id);
    glUniformMatrix4fv(m.viewProj, 1, GL_FALSE, &viewProj[0][0]);
    glUniform3fv(m.sunDir, 1, &kSunTowards[0]);
    glUniform3fv(m.sunColor, 1, &kSunColour[0]);
    glUniform3fv(m.sky, 1, &kSkyColour[0]);
    glUniform3fv(m.ground, 1, &kGroundColour[0]);
}

// One walk over the renderers culls them and splits them in two: skinned ones go to a list, the
// rest to the batcher. The skinned list is drawn first, then the batches.
void Renderer::Impl::DrawMeshes() {
    batcher.Begin();
    skinned.clear();
    for (MeshRenderer* r : MeshRenderer::All()) {
        if (!r->gameObject() || !r->GetMesh() || !r->IsActiveAndEnabled()) continue;
        // An almost wholly transparent mesh would leave no visible trace, so it costs neither a
        // cull test nor a draw.
        if (r->Tint().a <= 0.001f) continue;
        const Mesh& mesh = *r->GetMesh();
        if (mesh.Indices.empty()) continue;
        GpuMesh* g = MeshFor(mesh);
        if (r->IsSkinned()) {
            // Bones move the vertices about; a generous sphere round the skeleton's root.
            auto* s = static_cast<SkinnedMeshRenderer*>(r);
            Transform* root = s->Root() ? s->Root() : s->transform();
            Vector3 scale = root->LossyScale();
            float k = MaxAbsScale(scale);
            // The extra unit is added before scaling, so it grows with the object: a radius of 0.5
            // with k = 2 gives a sphere of (0.5 + 1) * 2 = 3 units.
            if (!frustum.SphereVisible(root->TransformPoint(g->centre), (g->radius + 1.0f) * k)) continue;
            skinned.push_back(s);
            continue;
        }
        Matrix4 model = RenderPose::Drawn(r->DrawnPose(), *r->transform());
        float k = MaxAxisScale(model);
        // The sphere is tested at the drawn pose, not the simulated one, so culling agrees with
        // what appears on screen.
        if (!frustum.SphereVisible(Vector3(model * Vector4(g->centre, 1.0f)), g->radius * k)) continue;
        batcher.Add(&mesh, model, r->Tint(), r->Emission(), g->radius);
    }
    batcher.Build();

    // Skinned meshes: one call each, bone matrices as uniforms, instance values as constants.
    if (!skinned.empty()) UseMeshProgram(skinnedMesh);
    for (SkinnedMeshRenderer* s : skinned) {
        const Mesh& mesh = *s->GetMesh();
        if (s->Bones().empty() || mesh.Indices.empty()) continue;
        GpuMesh* g = MeshFor(mesh);
        s->DrawnSkinMatrices(skinMatrices);
        // The shader's array holds MaxBones matrices, so a longer palette is cut: 40 bones upload
        // 32. The check for empty bones above keeps skinMatrices[0] valid.
        int count = std::min<int>(static_cast<int>(skinMatrices.size()), SkinnedMeshRenderer::MaxBones);
        glUniformMatrix4fv(skinnedMesh.bones, count, GL_FALSE, &skinMatrices[0][0][0]);
        glBindVertexArray(g->vao);
        // Which arrays are enabled is stored in the mesh's vertex array object, and a mesh may be
        // drawn both skinned and instanced. instanceArrays mirrors that state. With the arrays
        // off, attributes 9 and 10 take the constant tint and emission set below.
        if (g->instanceArrays) {
            for (GLuint a = 5; a <= 10; ++a) glDisableVertexAttribArray(a);
            g->instanceArrays = false;
        }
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

    UseMeshProgram(staticMesh);
    const auto& inst = batcher.Instances();
    for (const InstanceBatch& b : batcher.Batches()) {
        if (b.mesh->Indices.empty()) continue;
        GpuMesh* g = MeshFor(*b.mesh);
        glBindVertexArray(g->vao);
        if (!g->instanceArrays) {
            for (GLuint a = 5; a <= 10; ++a) glEnableVertexAttribArray(a);
            g->instanceArrays = true;
        }
        // The batch's slice, b.count entries from b.first, goes to the mesh's own instance buffer.
        // Attributes 5 to 10 read that buffer from its start, so the draw call needs no base
        // instance.
        Upload(g->instances, GL_ARRAY_BUFFER, &inst[b.first], b.count * sizeof(InstanceData), g->instanceCapacity);
        if (b.blended) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            // See-through instances are tested against depth but don't write it, so they can't
            // hide something drawn later behind them.
            glDepthMask(GL_FALSE);
        }
        glDrawElementsInstanced(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.count));
        if (b.blended) {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        }
        ++stats.drawCalls;
        stats.instances += static_cast<int>(b.count);
        // With 36 indices and 10 instances this adds 36 / 3 * 10 = 120 triangles.
        stats.triangles += g->indexCount / 3 * static_cast<int>(b.count);
    }
    glBindVertexArray(0);
}

void Renderer::Impl::DrawShadows() {
    shadows.clear();
    for (BlobShadow* s : BlobShadow::All()) {
        if (!s->gameObject() || !s->IsActiveAndEnabled() || s->Radius <= 0) continue;
        // The fourth column of the drawn matrix is its translation, so the shadow follows the
        // object as drawn while poses are being blended.
        Vector3 p = RenderPose::Blending() ? Vector3(RenderPose::Drawn(s->DrawnPose(), *s->transform())[3])
                                           : s->transform()->Position();
        // An object below its floor counts as height 0 and gets the full shadow.
        float height = std::max(0.0f, p.y - s->FloorY);
        float fade = 1.0f - Math::Clamp01(height / kShadowFadeHeightUnits);
        if (fade <= 0) continue;
        // The shadow shrinks as it fades, down towards 60% of its radius. At height 3, fade is
        // 0.5, so the radius is scaled by 0.8 and the opacity by 0.5.
        ShadowInstance i{{p.x, s->FloorY + kShadowLiftUnits, p.z, s->Radius * (0.6f + 0.4f * fade)}, s->Opacity * fade};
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
    // Particles are tested against the depth of the meshes but write none, so overlapping quads
    // don't cut holes in each other.
    glDepthMask(GL_FALSE);
    // Two passes, alpha-blended effects first, then the glowing ones on top.
    for (int pass = 0; pass < 2; ++pass) {
        particles.clear();
        for (ParticleSystem* ps : ParticleSystem::All()) {
            if (!ps->gameObject() || !ps->IsActiveAndEnabled() || ps->Particles().empty()) continue;
            const ParticleSettings& st = ps->Settings();
            // Each system falls into exactly one pass: additive ones into pass 1, the others into
            // pass 0.
            if (st.Additive != (pass == 1)) continue;
            Matrix4 local = st.WorldSpace ? Matrix4(1.0f) : RenderPose::Drawn(ps->DrawnPose(), *ps->transform());
            // A particle in the world is drawn back along its flight by the time the frame lags
            // the simulation: between its last two places, without keeping them.
            const float lag = st.WorldSpace ? RenderPose::Lag() : 0.0f;
            for (const Particle& p : ps->Particles()) {
                // t is the share of its life a particle has used, held to 0..1 so that colour and
                // size stop at their end values.
                float t = Math::Clamp01(p.age / p.lifetime);
                Color c = Color::Lerp(st.ColorStart, st.ColorEnd, t);
                if (st.Rainbow) {
                    Vector3 h = HueColour(p.hue);
                    // The hue multiplies the ramp's colour instead of replacing it, so a dark ramp
                    // stays dark; alpha still comes from the ramp.
                    c = Color(c.r * h.x, c.g * h.y, c.b * h.z, c.a);
                }
                float size = Math::Lerp(st.SizeStart, st.SizeEnd, t);
                Vector3 pos = st.WorldSpace ? p.position - p.velocity * lag : Vector3(local * Vector4(p.position, 1));
                // The shader takes the spin as radians, so a particle turns by 3 radians per unit
                // of age from its starting angle. The last value is 1 for a square, which keeps
                // its hard edges, and 0 for a round one that fades from its centre. size is the
                // full width, as the shader halves it.
                particles.push_back({{pos.x, pos.y, pos.z, size},
                                     {c.r, c.g, c.b, c.a},
                                     {p.spin + p.age * 3.0f, st.Square ? 1.0f : 0.0f}});
            }
        }
        if (particles.empty()) continue;
        if (pass == 0) {
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        } else {
            // Additive blending keeps the whole background and adds to it, so the order within
            // this pass doesn't change the sum.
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
