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
    // A menu that never woke hears no OnDestroy: its listeners end with it, and an initialised one
    // lets go of what outlives the scene (the clock, the app's service list).
    // Torn down while paused: the clock and the sound go on for whatever comes next.
    if (_paused) Time::SetPaused(false);
    if (_paused) Audio::SetHeld(false);
    if (_ui) App::Get().RemoveService(this);
}

void PauseMenu::Init(GameUIManager* ui, DataManager* data) {
    HAULERS_ASSERT(ui && data, "the pause menu is initialised with the screens and the saved data");
    HAULERS_ASSERT(_wired.overlay && _wired.pauseButton && _wired.resumeButton && _wired.fxButton && _wired.bgmButton &&
                       _wired.fxOff && _wired.bgmOff,
                   "the pause menu is wired with its overlay, buttons and markers before Init");
    _ui = ui;
    _data = data;
    _wired.overlay->SetActive(false);
    _listeners = {_wired.pauseButton->OnClick.Subscribe(this, &PauseMenu::Pause),
                  _wired.resumeButton->OnClick.Subscribe(this, &PauseMenu::Resume),
                  _wired.fxButton->OnClick.Subscribe(this, &PauseMenu::OnOffFx),
                  _wired.bgmButton->OnClick.Subscribe(this, &PauseMenu::OnOffBGM),
                  Focus::LostEvent.Subscribe(this, &PauseMenu::OnFocusLost)};
    App::Get().AddService(this);
}

void PauseMenu::UnInit() {
    if (_paused) Resume();
    _listeners = {};
    App::Get().RemoveService(this);
    _ui = nullptr;
    _data = nullptr;
}

void PauseMenu::OnDestroy() { UnInit(); }

bool PauseMenu::CanPause() const {
    // Someone else holds the clock (a test, a tool), or the finale is cutting between shots.
    if (!_ui || _paused || Time::Paused()) return false;
    return !_ui->CurtainShown();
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
    _wired.overlay->SetActive(false);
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
    _ui->OnOffFx();
    ShowMarkers();
}

void PauseMenu::OnOffBGM() {
    _ui->OnOffBGM();
    ShowMarkers();
}

void PauseMenu::ShowMarkers() {
    _wired.fxOff->SetActive(!_data->GetFx());
    _wired.bgmOff->SetActive(!_data->GetBGM());
}
