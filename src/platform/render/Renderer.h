#pragma once
// The forward renderer of a window: draws the main camera's view of the active (and kept)
// scene straight into the window, at the size its frame takes there (bars keep the game's
// aspect), or with dynamic resolution on and frames running late, smaller into an off-screen
// frame that is then scaled up into its place. Screenshots and tests read the frame drawn at the
// game's own render resolution. Lit vertex-coloured meshes with their "_Color" tint (instanced per mesh),
// GPU-skinned meshes, soft blob shadows, particle effects, 3D text labels, then the UI's
// screen-space draw list on top. Headless no renderer is installed: components keep state only.
//
// Its parts: GlHelpers (programs, buffers, attributes), RendererResources.cpp (GL objects and the
// mesh and texture caches), RendererPasses.cpp (meshes, shadows, particles), RendererOverlay.cpp
// (3D text and the UI); Culling and SpriteBatch decide what is drawn and how, without GL.
#include <memory>
#include <string>

#include "platform/app/App.h"
#include "platform/math/Math.h"
#include "platform/render/Image.h"

class RenderScale;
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

    // The frame's start (its work on the main thread is timed from here for the render scale).
    void BeginFrame() override;
    // Draws the frame and presents it (the frame loop's render step).
    ServiceSlot Slot() const override { return ServiceSlot::Renderer; }
    void Render() override;
    // Draws the frame at the game's render resolution into the off-screen target, without
    // presenting it.
    void DrawFrame();
    // The frame at render resolution (top row first): the last DrawFrame, else drawn now.
    Image ReadFrame() const;
    // The size in pixels the last presented frame was drawn at (0 x 0 before the first).
    int DrawnWidth() const;
    int DrawnHeight() const;

    // Dynamic resolution for presented frames (off by default): see RenderScale.
    void SetDynamicResolution(bool on);
    const RenderScale& Scale() const;

    // The GL context was lost (a browser drops it when the page goes to the background): every
    // GL object is forgotten and nothing is drawn. RestoreContext builds them all again, through
    // the same path as Init, from what the renderer and the scene keep on the CPU side; false
    // with Error() when that fails.
    void LoseContext();
    bool RestoreContext();
    bool ContextLost() const;
    // Waits until the GPU has finished every command given so far (benchmarks).
    void Finish();

    const RenderStats& Stats() const;
    // The camera's view the last frame was drawn with (between simulated states on a stepped clock).
    const Matrix4& DrawnView() const;
    // The renderer of the running game, or null.
    static Renderer* Current();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};
