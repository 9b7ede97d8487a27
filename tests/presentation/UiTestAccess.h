/*
 * Lets tests read and change what the game's pages, pause menu, joystick and sound manager hold
 * internally. Reads of interface elements mostly go through Wired(), particle systems and the
 * current level are written straight into the manager's fields, and the remaining calls forward to
 * the object's own methods. The struct keeps no state and takes no ownership of the pointers it
 * passes along.
 */
#pragma once
// Reaches the fields the scene sets, for tests.
#include "navigation/VirtualJoystick.h"
#include "presentation/GameUIManager.h"
#include "presentation/PauseMenu.h"
#include "presentation/SoundManager.h"

// A class whose members are not public has to name this struct as a friend, so renaming it means
// changing those classes too.
struct UiTestAccess {
    static void SetCanvasGroup(VirtualJoystick* s, CanvasGroup* g) { s->Wire({g}); }
    static GameUIManager& Ui(GameUIManager* ui) { return *ui; }
    // The page's enum value is the index, so the list must follow the order of UIPageLevel.
    static CanvasGroup* Group(GameUIManager* ui, UIPageLevel page) {
        return ui->_canvasGroupList[static_cast<size_t>(page)];
    }
    static UiText* TimeText(GameUIManager* ui) { return ui->Wired().timeText; }
    static UiText* CountDownText(GameUIManager* ui) { return ui->Wired().countDownText; }
    static UiText* ResultText(GameUIManager* ui) { return ui->Wired().resultText; }
    static UiText* CoinText(GameUIManager* ui) { return ui->Wired().coinUI; }
    static UiText* AddCoinText(GameUIManager* ui) { return ui->Wired().addCoinUI; }
    static UiImage* Curtain(GameUIManager* ui) { return ui->Wired().curtainCall; }
    static UiSlider* Gauge(GameUIManager* ui) { return ui->Wired().stageGauge; }
    // Here and in the other indexed accessors the index counts from zero and must lie inside the
    // list; the cast would turn -1 into the largest size_t.
    static UiText* StageText(GameUIManager* ui, int i) { return ui->Wired().stageTexts[static_cast<size_t>(i)]; }
    static UiImage* Node(GameUIManager* ui, int p) { return ui->Wired().stageClearImages[static_cast<size_t>(p)]; }
    static SpriteId ReachedSprite(GameUIManager* ui, int k) {
        return ui->Wired().stageClearSprites[static_cast<size_t>(k)];
    }
    static Color ReachedColor(GameUIManager* ui, int k) { return ui->Wired().stageClearColors[static_cast<size_t>(k)]; }
    // Writes into the wiring itself and replaces this one entry, leaving the rest as the scene set
    // it.
    static void SetStageParticle(GameUIManager* ui, int p, ParticleSystem* ps) {
        ui->_wired.stageParticles[static_cast<size_t>(p)] = ps;
    }
    // Both fields are overwritten together, so a test interested in one result still decides the
    // other.
    static void SetResultParticles(GameUIManager* ui, ParticleSystem* win, ParticleSystem* lose) {
        ui->_wired.resultVictoryParticle = win;
        ui->_wired.resultDefeatParticle = lose;
    }
    static RankDisplay* Row(GameUIManager* ui, int r) { return ui->Wired().rank[static_cast<size_t>(r)]; }
    static UiText* PlaceText(GameUIManager* ui) { return ui->Wired().placeText; }
    static GameObject* PauseOverlay(PauseMenu* menu) { return menu->Wired().overlay; }
    // Returns a reference into the manager's wiring, so it must not be kept longer than the
    // manager.
    static const GameUIManager::StandingRow& Standing(GameUIManager* ui, int i) {
        return ui->Wired().standing[static_cast<size_t>(i)];
    }
    static GameObject* FxOff(GameUIManager* ui) { return ui->Wired().fxOff; }
    static GameObject* BgmOff(GameUIManager* ui) { return ui->Wired().bgmOff; }
    static GameObject* VibrationOff(GameUIManager* ui) { return ui->Wired().vibrationOff; }
    static GameObject* Setting(GameUIManager* ui) { return ui->Wired().setting; }
    static GameObject* Costume(GameUIManager* ui) { return ui->Wired().costume; }
    static const std::vector<GameObject*>& CostumeTabs(GameUIManager* ui) { return ui->Wired().costumeGroupSelect; }
    static const std::vector<GameObject*>& CostumePanels(GameUIManager* ui) { return ui->Wired().costumeGroup; }
    static GameObject* WinLogo(GameUIManager* ui) { return ui->Wired().winShowLogo; }
    static GameObject* LoseLogo(GameUIManager* ui) { return ui->Wired().loseShowLogo; }
    // This and the next two run a single step of the page logic on demand, without playing a match
    // to reach it.
    static void SetStage(GameUIManager* ui) { ui->SetStage(); }
    static void StageDirect(GameUIManager* ui, bool win) { ui->StageDirect(win); }
    static void SetGroup(GameUIManager* ui, UIPageLevel page, float time, float delay) {
        ui->SetGroup(page, time, delay);
    }
    // Changes the number alone and calls no refresh.
    static void SetCurrentLevel(GameUIManager* ui, int level) { ui->_currentLevel = level; }

    static AudioSource* Fx(SoundManager* s) { return s->FxAudio(); }
    static AudioSource* Bgm(SoundManager* s) { return s->BgmAudio(); }
    // SoundManager::Hit ignores an index that has no source, but this accessor needs a valid one.
    static AudioSource* Character(SoundManager* s, int i) { return s->CharacterAudios()[static_cast<size_t>(i)]; }
    static void PlayBGM(SoundManager* s) { s->PlayBGM(); }
    static void StopBGM(SoundManager* s) { s->StopBGM(); }
};
