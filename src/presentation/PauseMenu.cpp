#include "presentation/PauseMenu.h"

#include "core/DataManager.h"
#include "platform/app/Focus.h"
#include "platform/audio/Audio.h"
#include "platform/input/Input.h"
#include "platform/log/Assert.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "presentation/GameUIManager.h"

PauseMenu::~PauseMenu() {
    // A menu that never woke hears no OnDestroy, and its buttons may already be gone by now: let
    // go only of what outlives the scene (the focus listener, the app's service list, the clock).
    if (!_registered) return;
    _registered = false;
    // Torn down while paused: the clock and the sound go on for whatever comes next.
    if (_paused) Time::SetPaused(false);
    if (_paused) Audio::SetHeld(false);
    Focus::LostEvent.Remove(this, &PauseMenu::OnFocusLost);
    App::Get().RemoveService(this);
}

void PauseMenu::Init(GameUIManager* ui, DataManager* data) {
    _ui = ui;
    _data = data;
    HAULERS_ASSERT(_wired.overlay && _wired.pauseButton && _wired.resumeButton && _wired.fxButton && _wired.bgmButton &&
                       _wired.fxOff && _wired.bgmOff,
                   "the pause menu is wired with its overlay, buttons and markers before Init");
    _wired.overlay->SetActive(false);
    if (_registered) return;
    _registered = true;
    _wired.pauseButton->OnClick.Add(this, &PauseMenu::Pause);
    _wired.resumeButton->OnClick.Add(this, &PauseMenu::Resume);
    _wired.fxButton->OnClick.Add(this, &PauseMenu::OnOffFx);
    _wired.bgmButton->OnClick.Add(this, &PauseMenu::OnOffBGM);
    Focus::LostEvent.Add(this, &PauseMenu::OnFocusLost);
    App::Get().AddService(this);
}

void PauseMenu::UnInit() {
    if (!_registered) return;
    _registered = false;
    if (_paused) Resume();
    if (_wired.pauseButton) _wired.pauseButton->OnClick.Remove(this, &PauseMenu::Pause);
    if (_wired.resumeButton) _wired.resumeButton->OnClick.Remove(this, &PauseMenu::Resume);
    if (_wired.fxButton) _wired.fxButton->OnClick.Remove(this, &PauseMenu::OnOffFx);
    if (_wired.bgmButton) _wired.bgmButton->OnClick.Remove(this, &PauseMenu::OnOffBGM);
    Focus::LostEvent.Remove(this, &PauseMenu::OnFocusLost);
    App::Get().RemoveService(this);
    _ui = nullptr;
    _data = nullptr;
}

void PauseMenu::OnDestroy() { UnInit(); }

bool PauseMenu::CanPause() const {
    // Someone else holds the clock (a test, a tool), or the finale is cutting between shots.
    if (_paused || Time::Paused() || !_wired.overlay) return false;
    return !_ui || !_ui->CurtainShown();
}

void PauseMenu::Pause() {
    if (!CanPause()) return;
    _paused = true;
    Time::SetPaused(true);
    // Music and effects hold while the screen is up.
    Audio::SetHeld(true);
    ShowMarkers();
    _wired.overlay->SetActive(true);
}

void PauseMenu::Resume() {
    if (!_paused) return;
    _paused = false;
    if (_wired.overlay) _wired.overlay->SetActive(false);
    Time::SetPaused(false);
    Audio::SetHeld(false);
}

void PauseMenu::OnFocusLost() { Pause(); }

void PauseMenu::BeginFrame() {
    if (!Input::GetKeyDown(Key::Escape)) return;
    if (_paused) {
        Resume();
    } else {
        Pause();
    }
}

void PauseMenu::OnOffFx() {
    if (_ui) _ui->OnOffFx();
    ShowMarkers();
}

void PauseMenu::OnOffBGM() {
    if (_ui) _ui->OnOffBGM();
    ShowMarkers();
}

void PauseMenu::ShowMarkers() {
    if (!_data) return;
    if (_wired.fxOff) _wired.fxOff->SetActive(!_data->GetFx());
    if (_wired.bgmOff) _wired.bgmOff->SetActive(!_data->GetBGM());
}
