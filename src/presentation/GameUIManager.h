#pragma once
// Every screen of the game scene: the lobby, the in-game page with its countdown, play clock and
// rank rows, the full-screen curtain of the finale, the result page with the chapter progress
// bar, and the costume and settings pop-ups. The match flow says which page to show and when;
// the pages are panel groups faded in and out.
//
// Set in the scene (GameUiFactory) through Wiring, before Init: every part of the screen tree, all
// required but the result page's two effects and the chapter nodes' effects. The scene builder
// binds the match flow's buttons (start -> GameManager::StartTheGame, continue -> GoLobby,
// rewarded advert -> GoAdsLobby); the lobby's own buttons (the costume and settings pages, their
// close buttons, the toggles and the language) reach this class from Init to UnInit, and each
// costume tab's CostumeTab from the first time the page shows.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/events/Callback.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "world/MaterialKind.h"

class DataManager;
class UiInputField;
class UiText;
class UiImage;
class UiSlider;
class CanvasGroup;
class GameObject;
class ParticleSystem;
class RankDisplay;
class MyCharacter;
class Button;
class PauseMenu;
enum class SpriteId : unsigned char;

enum class UIPageLevel { Start = 0, InGame = 1, InGameCountDown = 2, InGamePlay = 3, Result = 4, Option = 5 };

class GameUIManager : public Component {
public:
    // Seconds of the gauge's move after a win, and of the result sequences' waits.
    static constexpr float StageGaugeSeconds = 0.5f;
    static constexpr float ShowInterDelaySeconds = 2.0f;
    static constexpr float WaitDirectSeconds = 1.5f;

    GameUIManager();

    void Init(DataManager* data, int level);
    void UnInit();

    void OffGroup(UIPageLevel pageLevel, float time, float delay);
    void Block();
    void Lobby(int level, float time);
    void AdsLobby(int level, float time);
    void GameStart(float time);
    void GameCountDown(float time);
    void GamePlay(float time);
    void GameResult(bool isVictory, float time, float delay);
    void CountDown(int time);
    void CheckTime(float time);
    void ActiveCurtainCall(bool isOpen, float time);
    void Rank(const std::vector<MyCharacter*>& characters, const std::vector<MyCharacter*>& prevCharacters);

    void OpenCostume();
    void CloseCostume();
    void SelectCostumeGroup(int index);
    void OpenSetting();
    void CloseSetting();
    void OnOffFx();
    void OnOffBGM();
    void OnOffVibration();
    // The settings page's language button: the other language, saved, on every screen at once.
    void SwitchLanguage();

    UiInputField* ID() const { return _wired.idText; }
    GameObject* RankUI() const { return _wired.rankUI; }
    void SetRankUI(GameObject* rankUI) { _wired.rankUI = rankUI; }

    // One row's worth of the ranking, as Rank reads it from a character and its home.
    struct RankEntry {
        const void* key = nullptr;  // identity of the character
        std::string_view id;
        KindCounts counts{};     // delivered per kind
        int materialNumber = 0;  // the home's total, which decides the order
        bool isPlayer = false;
    };
    // The core of Rank, on plain entries (best first; prev: the ranking before the last change).
    void RankEntries(const std::vector<RankEntry>& characters, const std::vector<const void*>& prevKeys);

    // The final order of the homes in play, best first, as the result page lists it.
    struct StandingEntry {
        std::string_view id;
        Color color{1, 1, 1, 1};
        int total = 0;
        bool isPlayer = false;
    };
    static constexpr int StandingRows = 8;
    // Fills the result page's place line and its list of final totals (called at time-up).
    void FinalStanding(const std::vector<StandingEntry>& order);
    // The player's final place, 0-based; -1 before the first result.
    int PlayerPlace() const { return _playerPlace; }

    // The screen tree's parts, made by the screen factory and set once, before Init.
    struct StandingRow {
        GameObject* row = nullptr;
        UiImage* background = nullptr;
        UiImage* swatch = nullptr;
        UiText* name = nullptr;
        UiText* total = nullptr;
    };
    struct Wiring {
        UiInputField* idText = nullptr;
        UiText* timeText = nullptr;
        UiText* countDownText = nullptr;
        UiImage* curtainCall = nullptr;
        CanvasGroup* inGameGroup = nullptr;
        CanvasGroup* inGameCountDownGroup = nullptr;
        CanvasGroup* inGamePlayGroup = nullptr;
        CanvasGroup* startGroup = nullptr;
        CanvasGroup* resultGroup = nullptr;
        UiText* resultText = nullptr;
        ParticleSystem* resultVictoryParticle = nullptr;
        ParticleSystem* resultDefeatParticle = nullptr;
        UiSlider* stageGauge = nullptr;
        std::array<UiText*, 2> stageTexts{};
        std::array<UiImage*, 8> stageClearImages{};
        std::array<SpriteId, 2> stageClearSprites{};
        std::array<Color, 2> stageClearColors{};
        std::array<ParticleSystem*, 8> stageParticles{};
        GameObject* rankUI = nullptr;
        std::array<RankDisplay*, 3> rank{};
        // The player's own row under the three while the player is fourth or lower, and the
        // missile line between third and fourth place.
        RankDisplay* playerRank = nullptr;
        GameObject* safeLine = nullptr;
        UiText* coinUI = nullptr;
        UiText* addCoinUI = nullptr;
        GameObject* costume = nullptr;
        std::vector<GameObject*> costumeGroupSelect;
        std::vector<GameObject*> costumeGroup;
        GameObject* setting = nullptr;
        GameObject* fxOff = nullptr;
        GameObject* bgmOff = nullptr;
        GameObject* vibrationOff = nullptr;
        GameObject* winShowLogo = nullptr;
        GameObject* loseShowLogo = nullptr;
        Button* startButton = nullptr;
        Button* continueButton = nullptr;
        Button* adsButton = nullptr;
        // The lobby's own buttons: the two pages, their close buttons, the three toggles and the
        // language.
        Button* costumeButton = nullptr;
        Button* costumeClose = nullptr;
        Button* settingButton = nullptr;
        Button* settingClose = nullptr;
        Button* fxButton = nullptr;
        Button* bgmButton = nullptr;
        Button* vibrationButton = nullptr;
        Button* languageButton = nullptr;
        PauseMenu* pauseMenu = nullptr;
        UiText* placeText = nullptr;
        std::array<StandingRow, StandingRows> standing{};
        GameObject* standingPanel = nullptr;
    };
    void Wire(const Wiring& wiring) { _wired = wiring; }
    const Wiring& Wired() const { return _wired; }

    Button* StartButton() const { return _wired.startButton; }
    Button* ContinueButton() const { return _wired.continueButton; }
    Button* AdsButton() const { return _wired.adsButton; }

    int CurrentLevel() const { return _currentLevel; }
    // The finale's curtain is drawn (fading in, closed or fading out).
    bool CurtainShown() const;
    PauseMenu* Pause() const { return _wired.pauseMenu; }
    const std::vector<CanvasGroup*>& CanvasGroupList() const { return _canvasGroupList; }

private:
    friend struct UiTestAccess;  // tests drive the chapter bar and the page fades directly
    void SetGroup(UIPageLevel pageLevel, float time, float delay);
    void GameResultShowTarnAds();
    void SetStage();
    void StageDirect(bool isVictory);
    Coroutine ShowInter();
    Coroutine WaitDirect(bool isVictory);
    void OnGaugeStep();
    void OnGaugeChapter();
    void SetNode(int place, bool reached);
    // The chapter numbers either side of the stage gauge, for the chapter holding level.
    void SetChapterTexts(int level);
    // Writes a number into a label without allocating once the scratch string has grown.
    void ShowNumber(UiText* text, int value);
    // The coin counter, when it and the save data are wired.
    void ShowCoins();
    void OnCountDownShown();
    void StopResultDirect();
    // Init's check of the parts the scene must supply.
    bool FullyWired() const;

    DataManager* _data = nullptr;
    Wiring _wired;
    std::vector<CanvasGroup*> _canvasGroupList;
    float _stageGagueValue = 0.125f;
    int _currentLevel = 0;
    int _directPlace = 0;
    int _directNext = 0;
    int _playerPlace = -1;
    std::string _scratch;
    std::vector<RankEntry> _entries;
    std::vector<const void*> _prevKeys;
    // The lobby's own buttons, from Init to UnInit.
    std::array<Subscription, 8> _buttons;
};
