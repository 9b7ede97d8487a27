// The frame runs its services in the frame's order, not in the order they were installed: the
// window pumps SDL's events before the input state is polled, so a press is seen in its frame.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/render/GlFixture.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/WindowedRunner.h"

namespace {

std::vector<std::string> gCalls;

struct Recorder : AppService {
    Recorder(ServiceSlot slot, std::string name) : slot(slot), name(std::move(name)) {}
    ServiceSlot Slot() const override { return slot; }
    // Every service is called here, so the calls show the order of the whole list.
    void BeginFrame() override { gCalls.push_back(name); }
    ServiceSlot slot;
    std::string name;
};

TEST(FrameOrder, ServicesRunInTheFrameOrderWhateverOrderTheyCameIn) {
    Recorder render(ServiceSlot::Renderer, "render"), anim(ServiceSlot::Animation, "anim"),
        physics(ServiceSlot::Physics, "physics"), thumb(ServiceSlot::Players, "thumb"),
        input(ServiceSlot::Input, "input"), window(ServiceSlot::Window, "window"),
        secondInput(ServiceSlot::Input, "input2");
    App& app = App::Get();
    for (Recorder* r : {&render, &anim, &physics, &thumb, &input, &window, &secondInput, &input}) app.AddService(r);
    gCalls.clear();
    app.Frame(1.0f / 60.0f);
    for (Recorder* r : {&render, &anim, &physics, &thumb, &input, &window, &secondInput}) app.RemoveService(r);
    App::Shutdown();
    // One slot keeps the order added; adding a service twice installs it once.
    std::vector<std::string> want{"window", "input", "input2", "thumb", "physics", "anim", "render"};
    EXPECT_EQ(gCalls, want);
}

// A service that, when called, installs one service and takes another away (a click that plays
// the first sound installs the mixer): the walk in progress goes on over the list as it was, the
// newcomer runs from the next walk on, and the one taken away is not called again.
struct Rewirer : Recorder {
    Rewirer(Recorder* join, Recorder* leave) : Recorder(ServiceSlot::Pointer, "pointer"), join(join), leave(leave) {}
    void BeginFrame() override {
        Recorder::BeginFrame();
        App::Get().AddService(join);
        App::Get().RemoveService(leave);
    }
    void LateUpdate(float /*dt*/) override { gCalls.push_back("late-" + name); }
    Recorder* join;
    Recorder* leave;
};

struct LateRecorder : Recorder {
    using Recorder::Recorder;
    void LateUpdate(float /*dt*/) override { gCalls.push_back("late-" + name); }
};

TEST(FrameOrder, AServiceAddedOrRemovedDuringAWalkTakesPartFromTheNextWalk) {
    LateRecorder input(ServiceSlot::Input, "input"), audio(ServiceSlot::Audio, "audio"),
        early(ServiceSlot::Window, "early"), doomed(ServiceSlot::Renderer, "doomed");
    Rewirer pointer(&early, &doomed);
    App& app = App::Get();
    for (Recorder* r : std::initializer_list<Recorder*>{&input, &pointer, &audio, &doomed}) app.AddService(r);
    gCalls.clear();
    app.Frame(1.0f / 60.0f);
    for (Recorder* r : std::initializer_list<Recorder*>{&input, &pointer, &audio, &early}) app.RemoveService(r);
    App::Shutdown();
    // The first walk ran as it began (doomed was taken away after its turn would have come, so it
    // is skipped); from the late walk on the newcomer runs in its slot, first.
    std::vector<std::string> want{"input",      "pointer",      "audio",     "late-early",
                                  "late-input", "late-pointer", "late-audio"};
    EXPECT_EQ(gCalls, want);
}

class FrameOrderWindowTest : public GlFixture {
protected:
    void TearDown() override {
        Input::Reset();
        GlFixture::TearDown();
    }
    static void PushPress() {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = 0;
        e.button.x = 20;
        e.button.y = 40;
        SDL_PushEvent(&e);
    }
};

// The windowed runner's frame is the desktop loop's and the browser's (the page calls it once per
// animation frame). The UI, and with it the input service, is installed by the first scene built,
// before the window opens (the game's own order at start-up), or after it.
TEST_F(FrameOrderWindowTest, APressPolledInAFrameIsSeenInThatFrame) {
    for (bool uiFirst : {true, false}) {
        SCOPED_TRACE(uiFirst ? "the UI installed before the window" : "the UI installed after the window");
        if (uiFirst) UiSystem::Install();
        RunOptions o;
        o.width = 64;
        o.height = 64;
        int code = 0;
        auto runner = WindowedRunner::Begin(o, code);
        ASSERT_NE(runner, nullptr) << code;
        if (!uiFirst) UiSystem::Install();
        runner->Frame();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        runner->Frame();
        EXPECT_FALSE(Input::GetMouseButton(0));
        PushPress();
        runner->Frame();
        EXPECT_TRUE(Input::GetMouseButtonDown(0));
        runner->Frame();
        EXPECT_FALSE(Input::GetMouseButtonDown(0));
        EXPECT_TRUE(Input::GetMouseButton(0));
        runner->End();
        GlContext::Get().window.MakeCurrent();
    }
}

}  // namespace
