#pragma once
// The application and its frame loop (one thread):
//   1. window events  the window pumps the system's events (keys, pointer, touches, focus)
//   2. input          the input state takes this frame's events; the UI hit-tests the pointer
//   3. time           the clock advances
//   4. physics        fixed steps of the physics world, then sequences waiting for a step resume
//   5. update         components with their own step, in creation order
//   6. sequences      waits that are over resume; delayed calls run
//   7. tweens         tweens advance; animators evaluate poses; sounds follow their sources
//   8. render         the frame is drawn (skipped headless), end-of-frame waits resume, removals
// While paused (the window lost focus) steps 4 to 7 are skipped and the clock stands still.
//
// Services take part in that order whatever order they were installed in: each one names its
// place in the frame (ServiceSlot), and the app keeps its list sorted by it.
#include <vector>

// The places of the frame a service can take, in the order they run. Services of one slot run
// in the order they were added.
enum class ServiceSlot {
    // 1. window events
    Window,  // the window pumps SDL's events and hands them to the input backend
    // 2. input
    Input,         // the input state polls its backend (what the window just handed over)
    Pointer,       // the UI hit-tests this frame's pointer: presses, clicks, drags
    SdkAnswers,    // the channel SDK's answers reach the game
    Players,       // scripted players (the autoplay thumb) choose their next touches
    GameKeys,      // game-wide keys read from this frame's input (pause on Escape)
    ClientEvents,  // client events posted since the last frame reach their listeners
    // 4. physics
    Physics,  // the physics world steps
    // 7. tweens and animation (after tweens advanced)
    Animation,    // animators evaluate poses
    Audio,        // sounds follow their sources, finished voices are let go
    PageFields,   // the page's text fields follow the UI fields they stand for
    WorldLabels,  // the world's labels are sized and hidden against this frame's HUD and camera
    // 8. render
    Renderer,  // the scene and the UI are drawn and presented
};

class AppService {
public:
    virtual ~AppService() = default;
    // Where in the frame this service runs.
    virtual ServiceSlot Slot() const = 0;
    virtual void BeginFrame() {}
    virtual void StepPhysics(float /*dt*/) {}
    virtual void LateUpdate(float /*dt*/) {}
    virtual void Render() {}
};

class App {
public:
    static App& Get();

    // Services are not owned; they run in the order of their slots (see ServiceSlot). One added or
    // removed while the services are being walked (a click that plays the first sound) takes part
    // from the next walk: the walk itself goes on over the list as it was.
    void AddService(AppService* service);
    void RemoveService(AppService* service);

    // One frame; `realSeconds` is the wall-clock time since the last one.
    void Frame(float realSeconds);
    // Runs frames until Quit, or until `maxFrames` frames when it is not negative. A fixed step
    // ignores the wall clock; otherwise frames follow it. Returns the exit code.
    int Run(long long maxFrames);
    void Quit(int code) {
        _quit = true;
        _exitCode = code;
    }
    bool QuitRequested() const { return _quit; }
    void ResetQuit() {
        _quit = false;
        _exitCode = 0;
    }

    bool Headless() const { return _headless; }
    void SetHeadless(bool headless) { _headless = headless; }

    // Tears down scenes, sequences and tweens (tests, shutdown).
    static void Shutdown();

private:
    void InsertInOrder(AppService* service);
    // Calls `step` on every service, in order; changes asked for meanwhile are settled after.
    template <class Step>
    void EachService(Step step);

    std::vector<AppService*> _services;  // null where one was removed during a walk
    std::vector<AppService*> _joining;   // added during a walk
    int _walking = 0;
    bool _holes = false;
    bool _quit = false;
    int _exitCode = 0;
    bool _headless = true;
};
