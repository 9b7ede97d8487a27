#pragma once
// Rendering tests draw into a hidden window on the off-screen video driver (EGL, software GL),
// which gives the same pixels run after run. One window serves the whole test program; a test
// skips when no GL 3.3 context can be made at all on this machine.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/window/Screen.h"
#include "platform/window/Window.h"
#include "support/EngineFixture.h"

class GlContext {
public:
    static GlContext& Get() {
        static GlContext ctx;
        return ctx;
    }
    bool Ok() const { return _ok; }
    const std::string& Why() const { return _why; }
    Window window;
    Renderer renderer;

private:
    GlContext() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        WindowSettings s;
        s.width = 180;
        s.height = 320;
        s.hidden = true;
        s.vsync = false;
        s.pauseOnFocusLoss = false;
        if (!window.Open(s)) {
            _why = window.Error();
            return;
        }
        if (!renderer.Init(&window)) {
            _why = renderer.Error();
            return;
        }
        _ok = true;
    }
    bool _ok = false;
    std::string _why;
};

class GlFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GlContext& ctx = GlContext::Get();
        if (!ctx.Ok()) GTEST_SKIP() << "no OpenGL 3.3 context can be created here: " << ctx.Why();
        renderer = &ctx.renderer;
        // Another test may have opened and closed a window of its own.
        ctx.window.MakeCurrent();
        ParticleSystem::SetSimulateParticles(true);
        Screen::Reset();
        Screen::SetWindowSize(180, 320);
        Screen::SetResolution(180, 320, false);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Screen::Reset();
        ParticleSystem::SetSimulateParticles(false);
    }
    Image Draw() {
        renderer->DrawFrame();
        return renderer->ReadFrame();
    }
    static const uint8_t* At(const Image& img, int x, int y) { return img.Pixel(x, y); }

    Renderer* renderer = nullptr;
};
