#pragma once
// The forward renderer of a window: draws the main camera's view of the active (and kept)
// scene at the render resolution into an off-screen frame, then scales that frame into the
// window with bars. Lit vertex-coloured meshes with their "_Color" tint (instanced per mesh),
// GPU-skinned meshes, soft blob shadows, particle effects, 3D text labels, then the UI's
// screen-space draw list on top. Headless no renderer is installed: components keep state only.
//
// Its parts: GlHelpers (programs, buffers, attributes), RendererResources.cpp (GL objects and the
// mesh and texture caches), RendererPasses.cpp (meshes, shadows, particles), RendererOverlay.cpp
// (3D text and the UI); Culling and SpriteBatch decide what is drawn and how, without GL.
#include <memory>
#include <string>

#include "platform/app/App.h"
#include "platform/render/Image.h"

class Window;

struct RenderStats {
    int drawCalls = 0;
    int instances = 0;
    int triangles = 0;
};

class Renderer : public AppService {
public:
    Renderer();
    ~Renderer() override;

    // Needs a current GL 3.3 context (the window's); false with Error() otherwise.
    bool Init(Window* window);
    void Shutdown();
    const std::string& Error() const;

    // Draws the frame and presents it (the frame loop's render step).
    ServiceSlot Slot() const override { return ServiceSlot::Renderer; }
    void Render() override;
    // Draws the frame into the off-screen target without presenting it.
    void DrawFrame();
    // The last drawn frame at render resolution (top row first).
    Image ReadFrame() const;
    // Waits until the GPU has finished every command given so far (benchmarks).
    void Finish();

    const RenderStats& Stats() const;
    // The renderer of the running game, or null.
    static Renderer* Current();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};
