#pragma once
// Reaches the fields the scene sets, for tests.
#include "navigation/VirtualJoystick.h"
#include "presentation/GameUIManager.h"
#include "presentation/PauseMenu.h"
#include "presentation/SoundManager.h"

struct UiTestAccess {
    static void SetCanvasGroup(VirtualJoystick* s, CanvasGroup* g) { s->Wire({g}); }
    static GameUIManager& Ui(GameUIManager* ui) { return *ui; }
    static CanvasGroup* Group(GameUIManager* ui, UIPageLevel page) {
        return ui->_canvasGroupList[static_cast<size_t>(page)];
    }
    static UiText* TimeText(GameUIManager* ui) { return ui->_timeText; }
    static UiText* CountDownText(GameUIManager* ui) { return ui->_countDownText; }
    static UiText* ResultText(GameUIManager* ui) { return ui->_resultText; }
    static UiText* CoinText(GameUIManager* ui) { return ui->_coinUI; }
    static UiText* AddCoinText(GameUIManager* ui) { return ui->_addCoinUI; }
    static UiImage* Curtain(GameUIManager* ui) { return ui->_curtainCall; }
    static UiSlider* Gauge(GameUIManager* ui) { return ui->_stageGauge; }
    static UiText* StageText(GameUIManager* ui, int i) { return ui->_stageTexts[static_cast<size_t>(i)]; }
    static UiImage* Node(GameUIManager* ui, int p) { return ui->_stageClearImages[static_cast<size_t>(p)]; }
    static SpriteId ReachedSprite(GameUIManager* ui, int k) { return ui->_stageClearSprites[static_cast<size_t>(k)]; }
    static Color ReachedColor(GameUIManager* ui, int k) { return ui->_stageClearColors[static_cast<size_t>(k)]; }
    static void SetStageParticle(GameUIManager* ui, int p, ParticleSystem* ps) {
        ui->_stageParticles[static_cast<size_t>(p)] = ps;
    }
    static void SetResultParticles(GameUIManager* ui, ParticleSystem* win, ParticleSystem* lose) {
        ui->_resultVictoryParticle = win;
        ui->_resultDefeatParticle = lose;
    }
    static RankDisplay* Row(GameUIManager* ui, int r) { return ui->_rank[static_cast<size_t>(r)]; }
    static UiText* PlaceText(GameUIManager* ui) { return ui->_placeText; }
    static GameObject* PauseOverlay(PauseMenu* menu) { return menu->_overlay; }
    static const GameUIManager::StandingRow& Standing(GameUIManager* ui, int i) { return ui->_standing[static_cast<size_t>(i)]; }
    static GameObject* FxOff(GameUIManager* ui) { return ui->_fxOff; }
    static GameObject* BgmOff(GameUIManager* ui) { return ui->_bgmOff; }
    static GameObject* VibrationOff(GameUIManager* ui) { return ui->_vibrationOff; }
    static GameObject* Setting(GameUIManager* ui) { return ui->_setting; }
    static GameObject* Costume(GameUIManager* ui) { return ui->_costume; }
    static const std::vector<GameObject*>& CostumeTabs(GameUIManager* ui) { return ui->_costumeGroupSelect; }
    static const std::vector<GameObject*>& CostumePanels(GameUIManager* ui) { return ui->_costumeGroup; }
    static GameObject* WinLogo(GameUIManager* ui) { return ui->_winShowLogo; }
    static GameObject* LoseLogo(GameUIManager* ui) { return ui->_loseShowLogo; }
    static void SetStage(GameUIManager* ui) { ui->SetStage(); }
    static void StageDirect(GameUIManager* ui, bool win) { ui->StageDirect(win); }
    static void SetGroup(GameUIManager* ui, UIPageLevel page, float time, float delay) { ui->SetGroup(page, time, delay); }
    static void SetCurrentLevel(GameUIManager* ui, int level) { ui->_currentLevel = level; }

    static AudioSource* Fx(SoundManager* s) { return s->fxAudio; }
    static AudioSource* Bgm(SoundManager* s) { return s->BGMAudio; }
    static AudioSource* Character(SoundManager* s, int i) { return s->characterAudios[static_cast<size_t>(i)]; }
    static void PlayBGM(SoundManager* s) { s->PlayBGM(); }
    static void StopBGM(SoundManager* s) { s->StopBGM(); }
};
