/*
 * Draws the two flat layers that come last, 3D text labels and then the UI, through one shared
 * sprite batch. Each pass fills `sprites` on the CPU, binds the sprite vertex array, uploads the
 * batch, sets blending, and then calls BeginSprites before any DrawSprites. Both reuse the same
 * batch and buffers, so a pass has to issue its draws before the next one clears them.
 */
#include "platform/render/GlHelpers.h"
#include "platform/render/RenderPose.h"
#include "platform/render/RendererImpl.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/SpriteAtlas.h"
#include "platform/ui/UiFont.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/Screen.h"

using GlHelpers::Upload;

// ---- 3D text labels and the UI on top ----------------------------------------------------------

void Renderer::Impl::UploadSprites() {
    // Call with spriteVao bound: GL keeps the index buffer binding in the vertex array, so with
    // another one bound the indices would attach there.
    Upload(spriteVbo, GL_ARRAY_BUFFER, sprites.Vertices.data(), sprites.Vertices.size() * sizeof(SpriteVertex),
           spriteCapacity);
    Upload(spriteIbo, GL_ELEMENT_ARRAY_BUFFER, sprites.Indices.data(), sprites.Indices.size() * sizeof(uint32_t),
           spriteIndexCapacity);
}

void Renderer::Impl::BeginSprites(const Matrix4& vp) {
    glUseProgram(spriteProgram);
    glUniformMatrix4fv(uSpriteViewProj, 1, GL_FALSE, &vp[0][0]);
    glUniform1i(uSpriteTextured, 1);
    glUniform1i(uSpriteTexture, 0);
    glActiveTexture(GL_TEXTURE0);
    // 0 stands for no texture, so the first run binds its own whatever earlier passes left on unit
    // 0.
    boundSpriteTexture = 0;
}

// `first` and `count` are in indices, not quads. GL wants the start as a byte offset into the
// index buffer: index 6, the second quad, starts at byte 24.
void Renderer::Impl::DrawSprites(GLuint texture, size_t first, size_t count) {
    if (texture != boundSpriteTexture) {
        glBindTexture(GL_TEXTURE_2D, texture);
        boundSpriteTexture = texture;
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(first * sizeof(uint32_t)));
    ++stats.drawCalls;
}

void Renderer::Impl::DrawText() {
    UiFont& font = UiFont::Get();
    sprites.Clear();
    bool any = false;
    for (TextMesh* t : TextMesh::All()) {
        if (!t->gameObject() || !t->IsActiveAndEnabled() || t->Text().empty()) continue;
        Color c = t->GetColor();
        if (c.a <= 0.004f) continue;
        // Reached only by a label that will show, so a scene with none never loads the font here.
        if (!any) {
            // The face is found on first use; without one the labels show placeholder boxes.
            font.Load(nullptr);
            any = true;
        }
        Transform* tr = t->transform();
        // Height alone sets the size, so a label stretched in x keeps its letter shapes. Character
        // size 0.5 under a y scale of 2 gives 1 world unit per font unit.
        float size = t->CharacterSize() * tr->LossyScale().y;
        Vector3 right = t->Billboard() ? camRight : tr->Right();
        Vector3 up = t->Billboard() ? camUp : tr->Up();
        Vector3 at = tr->Position();
        // Labels skipped above miss their capture, so one that reappears starts at its simulated
        // place instead of sliding in from an old one.
        if (RenderPose::Blending()) {
            Matrix4 drawn = RenderPose::Drawn(t->DrawnPose(), *tr);
            at = Vector3(drawn[3]);
            if (!t->Billboard()) {
                // The matrix columns carry the scale, which `size` already includes; left at full
                // length they would apply it twice.
                right = glm::normalize(Vector3(drawn[0]));
                up = glm::normalize(Vector3(drawn[1]));
            }
        }
        float width = font.Measure(t->Text());
        float ascent = font.Ascent();
        // Centred on the object: half the width to the left, half the ascent down.
        Vector3 origin = at - right * (width * 0.5f * size) - up * (ascent * 0.5f * size);
        Color outline = t->Outline();
        // The outline fades with its text: 0.8 on a label at 0.5 draws at 0.4.
        outline.a *= c.a;
        // An outline is the text drawn four times, slightly offset, behind the text itself.
        const float o = 0.05f;
        const Vector2 offsets[5] = {{-o, -o}, {o, -o}, {-o, o}, {o, o}, {0, 0}};
        // Starting at 4 leaves just the last, unshifted copy, the text itself.
        int first = outline.a > 0.004f ? 0 : 4;
        codepoints.clear();
        UiFont::DecodeUtf8(t->Text(), codepoints);
        for (int k = first; k < 5; ++k) {
            Color col = k < 4 ? outline : c;
            Vector3 pen = origin + right * (offsets[k].x * size) + up * (offsets[k].y * size);
            for (uint32_t cp : codepoints) {
                const FontGlyph& g = font.Glyph(cp);
                // A glyph without width, such as a space, adds no quad but still advances the pen.
                if (g.x1 > g.x0) {
                    Vector3 p00 = pen + right * (g.x0 * size) + up * (g.y0 * size);
                    Vector3 p10 = pen + right * (g.x1 * size) + up * (g.y0 * size);
                    Vector3 p11 = pen + right * (g.x1 * size) + up * (g.y1 * size);
                    Vector3 p01 = pen + right * (g.x0 * size) + up * (g.y1 * size);
                    // The atlas runs top row first: v0 is the glyph's top edge.
                    sprites.AddQuad({{p00.x, p00.y, p00.z}, {g.u0, g.v1}, {col.r, col.g, col.b, col.a}},
                                    {{p10.x, p10.y, p10.z}, {g.u1, g.v1}, {col.r, col.g, col.b, col.a}},
                                    {{p11.x, p11.y, p11.z}, {g.u1, g.v0}, {col.r, col.g, col.b, col.a}},
                                    {{p01.x, p01.y, p01.z}, {g.u0, g.v0}, {col.r, col.g, col.b, col.a}});
                }
                pen += right * (g.advance * size);
            }
        }
    }
    if (sprites.Indices.empty()) return;
    // Fetched after the loop has asked for every glyph, so the pixels and version handed over
    // cover all of them.
    GLuint tex = TextureFor(kFontTextureKey, font.Width(), font.Height(), font.Pixels().data(), font.Version());
    glBindVertexArray(spriteVao);
    UploadSprites();
    // Labels stay readable in front of everything: no depth test.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    BeginSprites(viewProj);
    DrawSprites(tex, 0, sprites.Indices.size());
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

void Renderer::Impl::DrawOverlay() {
    UiSystem::BuildDrawList(overlay);
    if (overlay.Quads.empty()) return;
    // The game's screen size, not the drawn one: at a reduced render scale, x = 640 of 1280 still
    // lands mid-frame.
    int w = Screen::Width(), h = Screen::Height();
    // Runs of quads on the same atlas become one call each.
    sprites.Clear();
    sprites.AddOverlay(overlay);
    glBindVertexArray(spriteVao);
    UploadSprites();
    // Screen pixels with the origin at the bottom left, y up.
    Matrix4 ortho = glm::ortho(0.0f, static_cast<float>(w), 0.0f, static_cast<float>(h), -1.0f, 1.0f);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha is summed as coverage: 0.5 over an opaque pixel gives 0.5 + 1 * 0.5 = 1, where the
    // labels' blend would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    UiFont& font = UiFont::Get();
    SpriteAtlas& atlas = SpriteAtlas::Get();
    BeginSprites(ortho);
    // Runs keep their order because, without a depth test, later quads paint over earlier ones.
    for (const SpriteBatch::Run& r : sprites.Runs) {
        GLuint tex =
            r.texture == static_cast<uint8_t>(UiTexture::Font)
                ? TextureFor(kFontTextureKey, font.Width(), font.Height(), font.Pixels().data(), font.Version())
                : TextureFor(kSpriteTextureKey, atlas.Width(), atlas.Height(), atlas.Pixels().data(), atlas.Version());
        DrawSprites(tex, r.first, r.count);
    }
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}
