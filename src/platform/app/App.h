#pragma once
// The application and its frame loop (one thread):
//   1. input       services' BeginFrame (poll the backend or the scripted thumb)
//   2. time        the clock advances
//   3. physics     services' StepPhysics, then sequences waiting for the physics step resume
//   4. update      components with their own step, in creation order
//   5. sequences   waits that are over resume; delayed calls run
//   6. tweens      tweens advance; services' LateUpdate (animators evaluate poses)
//   7. render      services' Render (skipped headless), end-of-frame waits resume, removals
// While paused (the window lost focus) steps 3 to 6 are skipped and the clock stands still.
#include <vector>

class AppService {
public:
    virtual ~AppService() = default;
    virtual void BeginFrame() {}
    virtual void StepPhysics(float /*dt*/) {}
    virtual void LateUpdate(float /*dt*/) {}
    virtual void Render() {}
};

class App {
public:
    static App& Get();

    // Services are not owned; they run in the order added.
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
    std::vector<AppService*> _services;
    bool _quit = false;
    int _exitCode = 0;
    bool _headless = true;
};
