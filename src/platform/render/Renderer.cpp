#include "platform/render/Renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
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
    _impl->lost = false;
    _impl->fullFrameDrawn = false;
    if (gCurrent == this) {
        gCurrent = nullptr;
        ParticleSystem::SetSimulateParticles(false);
    }
}

const std::string& Renderer::Error() const { return _impl->error; }
const RenderStats& Renderer::Stats() const { return _impl->stats; }
const Matrix4& Renderer::DrawnView() const { return _impl->view; }
Renderer* Renderer::Current() { return gCurrent; }

void Renderer::DrawFrame() {
    if (_impl->ready && !_impl->lost) _impl->DrawFullFrame();
}

void Renderer::Render() {
    Impl& m = *_impl;
    if (!m.ready || m.lost) return;
    auto now = std::chrono::steady_clock::now();
    if (m.dynamicResolution && m.presented) {
        // The time since the last present, and the last frame's own work (its start to its
        // present).
        int fps = Screen::TargetFrameRate() > 0 ? Screen::TargetFrameRate() : 60;
        m.scale.Frame(std::chrono::duration<double>(now - m.lastPresent).count(), m.lastWork, 1.0 / fps);
    }
    m.lastPresent = now;
    m.presented = true;
    // The frame's place in the window, in GL's pixels (origin bottom left).
    PixelRect v = Screen::Viewport();
    int winW = Screen::WindowWidth(), winH = Screen::WindowHeight();
    PixelRect place{v.x, winH - v.y - v.h, v.w, v.h};
    float s = m.dynamicResolution ? m.scale.Value() : 1.0f;
    int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(v.w) * s)));
    int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(v.h) * s)));
    m.fullFrameDrawn = false;
    if (w >= v.w && h >= v.h) {
        // At its own size: drawn in place, nothing scaled.
        m.DrawScene({0, place, winW, winH});
    } else if (m.EnsureTarget(v.w, v.h)) {
        // Smaller, into a corner of an off-screen frame of the place's size (a new scale step
        // needs no new storage, whose set-up stalls a browser), then scaled up into its place.
        m.DrawScene({m.fbo, {0, 0, w, h}, v.w, v.h});
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glViewport(0, 0, winW, winH);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glBlitFramebuffer(0, 0, w, h, place.x, place.y, place.x + place.w, place.y + place.h, GL_COLOR_BUFFER_BIT,
                          GL_LINEAR);
    }
    m.drawnW = w;
    m.drawnH = h;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The work on the main thread: from the frame's start to here (a swap may wait for the screen).
    m.lastWork = std::chrono::duration<double>(std::chrono::steady_clock::now() - m.frameStart).count();
    if (m.window) m.window->Swap();
}

void Renderer::BeginFrame() { _impl->frameStart = std::chrono::steady_clock::now(); }

int Renderer::DrawnWidth() const { return _impl->drawnW; }
int Renderer::DrawnHeight() const { return _impl->drawnH; }

void Renderer::SetDynamicResolution(bool on) {
    _impl->dynamicResolution = on;
    _impl->scale.Reset();
    _impl->presented = false;
}

const RenderScale& Renderer::Scale() const { return _impl->scale; }

void Renderer::LoseContext() {
    if (!_impl->ready || _impl->lost) return;
    _impl->Release();
    _impl->lost = true;
    _impl->fullFrameDrawn = false;
}

bool Renderer::RestoreContext() {
    if (!_impl->ready) return false;
    if (!_impl->lost) return true;
    _impl->error.clear();
    if (!_impl->Init()) {
        _impl->Release();
        return false;
    }
    _impl->lost = false;
    // The first frame after the pause is no sign of how fast frames run.
    _impl->presented = false;
    return true;
}

bool Renderer::ContextLost() const { return _impl->lost; }

void Renderer::Finish() {
    if (_impl->ready && !_impl->lost) glFinish();
}

Image Renderer::ReadFrame() const {
    Image img;
    if (!_impl->ready || _impl->lost) return img;
    if (!_impl->fullFrameDrawn) _impl->DrawFullFrame();
    if (_impl->fboW <= 0) return img;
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
