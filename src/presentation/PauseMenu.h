#pragma once
// The pause screen: opened by the HUD's pause button, the Escape key or the player leaving the
// game (any focus loss, through Focus), closed by its resume button or Escape again. While it
// is open the game clock stands still, and with it every timed sequence, delayed call and tween;
// only the screen's own buttons work. It offers the sound-effect and music settings too.
//
// Not available while the finale's curtain is drawn (the camera cutting between shots): a focus
// loss then only stops the clock until the focus returns.
//
// Set in the scene (GameUiFactory) through Wiring: the overlay (hidden), the pause button (on the
// play page), the resume button, and the effects and music toggles with their off markers.
#include <array>

#include "platform/app/App.h"
#include "platform/events/Callback.h"
#include "platform/scene/Component.h"

class Button;
class DataManager;
class GameObject;
class GameUIManager;

class PauseMenu : public Component, public AppService {
public:
    ~PauseMenu() override;
    // Listens to its buttons and to the player leaving the game until UnInit.
    void Init(GameUIManager* ui, DataManager* data);
    void UnInit();

    // The pop-up's parts, made by the screen factory and set once, before Init; all required.
    struct Wiring {
        GameObject* overlay = nullptr;
        Button* pauseButton = nullptr;
        Button* resumeButton = nullptr;
        Button* fxButton = nullptr;
        Button* bgmButton = nullptr;
        GameObject* fxOff = nullptr;
        GameObject* bgmOff = nullptr;
    };
    void Wire(const Wiring& wiring) { _wired = wiring; }
    const Wiring& Wired() const { return _wired; }

    // Opens the screen and stops the clock, when pausing is possible now.
    void Pause();
    void Resume();
    bool IsPaused() const { return _paused; }
    Button* ResumeButton() const { return _wired.resumeButton; }

    // Escape toggles the screen; this runs while the clock stands still.
    ServiceSlot Slot() const override { return ServiceSlot::GameKeys; }
    void BeginFrame() override;
    void OnDestroy() override;

private:
    // Between Init and UnInit, when nobody else holds the clock and the curtain is not drawn.
    bool CanPause() const;
    void OnFocusLost();
    void OnOffFx();
    void OnOffBGM();
    void ShowMarkers();

    GameUIManager* _ui = nullptr;
    DataManager* _data = nullptr;
    Wiring _wired;
    bool _paused = false;
    // The four buttons' clicks and the focus loss, from Init to UnInit.
    std::array<Subscription, 5> _listeners;
};
