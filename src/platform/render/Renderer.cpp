#include "platform/render/Renderer.h"

#include <cstring>

#include "platform/render/ParticleSystem.h"
#include "platform/render/RendererImpl.h"
#include "platform/window/Screen.h"
#include "platform/window/Window.h"

namespace {

Renderer* gCurrent = nullptr;

}  // namespace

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
        std::memcpy(&img.rgba[static_cast<size_t>(y) * stride], &rows[static_cast<size_t>(img.height - 1 - y) * stride],
                    stride);
    }
    // The frame is opaque whatever blending left in its alpha.
    for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return img;
}
