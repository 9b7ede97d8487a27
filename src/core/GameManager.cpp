#include "core/GameManager.h"

#include <climits>
#include <string>

#include "characters/CharacterManager.h"
#include "characters/MyCharacter.h"
#include "core/DataManager.h"
#include "core/GameDataEditor.h"
#include "core/Yielders.h"
#include "navigation/DecisionManager.h"
#include "navigation/MyCamera.h"
#include "platform/animation/Animator.h"
#include "platform/log/Assert.h"
#include "platform/log/Log.h"
#include "platform/sdk/ChannelSdk.h"
#include "presentation/GameUIManager.h"
#include "presentation/SoundManager.h"
#include "presentation/VibrationPulse.h"
#include "world/MaterialManager.h"
#include "world/MissileManager.h"
#include "world/ObjectPoolManager.h"

namespace {
constexpr float GameStartFadeSeconds = 0.2f;
constexpr float CountDownFadeSeconds = 0.5f;
constexpr float CountDownStepSeconds = 1.0f;
constexpr float PlayFadeSeconds = 0.5f;
constexpr float ClockTickSeconds = 1.0f;
constexpr float InGameFadeOutSeconds = 0.5f;
constexpr float ResultFadeSeconds = 0.5f;
constexpr float ResultDelaySeconds = 1.0f;
constexpr float LobbyFadeSeconds = 0.2f;
constexpr float CurtainFadeSeconds = 0.5f;
// The finale's beats.
constexpr float FinaleOpeningWaitSeconds = 1.5f;
constexpr float CurtainHoldSeconds = 1.0f;
constexpr float FirstShotSettleSeconds = 0.4f;
constexpr float TurretLaunchSeconds = 3.0f;
constexpr float SecondShotSettleSeconds = 0.5f;
constexpr const char* BannerPosition = "0";
constexpr const char* RewardEarnedCode = "1";
}  // namespace

GameManager::GameManager() { SetWantsUpdate(); }

void GameManager::Awake() { Init(); }

void GameManager::Update() {
    if (!_initialised) return;
    if (_characterManager) _characterManager->Excute();
    if (_camera) _camera->Excute();
}

void GameManager::OnDestroy() { UnInit(); }

void GameManager::Init() {
    HAULERS_ASSERT(_ui, "GameManager needs the screens' GameUIManager wired");
    _gameData = GameDataEditor::Instance();

    _dataManager = DataManager::Instance();
    _objectPoolManager = ObjectPoolManager::Instance();
    _materialManager = MaterialManager::Instance();
    _characterManager = CharacterManager::Instance();
    _decisionManager = DecisionManager::Instance();
    _missileManager = MissileManager::Instance();
    _soundManager = SoundManager::Instance();
    _camera = MyCamera::Instance();

    _dataManager->Init();

    _level = _dataManager->GetLevel();
    // The level's own tuning first: every manager below reads the record as this level has it.
    if (_gameData) {
        _gameData->StartLevel(_level, IsGoldStageLevel(_level));
        _sectionMaterialNumber = _gameData->SectionMaterialNumber;
    }
    isGoldStage = IsGoldStageLevel(_level);
    _characterNumber = isGoldStage ? 1 : _gameData->CharacterNumber;

    _objectPoolManager->Init();
    _missileManager->Init(_soundManager);
    _materialManager->Init(this, _objectPoolManager, _sectionMaterialNumber, _sectionNumber);
    _characterManager->Init(this, _characterNumber, _objectPoolManager, _missileManager, _soundManager, _dataManager,
                            _ui->ID());
    _decisionManager->Init(this, _ui, _characterManager);
    _camera->Init(_characterManager->GetPlayer(), this, _characterManager->PlayerTransform());
    _soundManager->Init(this, _dataManager);
    _ui->Init(_dataManager, _level);
    VibrationPulse::Init(_dataManager);
    RegistEvent();
    _initialised = true;
}

void GameManager::UnInit() {
    if (!_initialised) return;
    _initialised = false;
    // The pulse holds this scene's DataManager: a later game scene hands it its own.
    VibrationPulse::Reset();
    // The managers are all still there: a scene tells every object of its tear-down before it
    // frees any, and this one goes with the scene.
    ReleaseEvent();
    _dataManager->UnInit();
    _camera->UnInit();
    _characterManager->UnInit();
    _materialManager->UnInit();
    _decisionManager->UnInit();
    _missileManager->UnInit();
    _soundManager->UnInit();
    _ui->UnInit();
    // A rewarded video answering after the scene is gone must not reach this object.
    ChannelSdk::Get().SetRewardVideoListener(nullptr);
}

void GameManager::RegistEvent() {
    _rosterListening = {_characterManager->GoalHome.Subscribe(this, &GameManager::OnGoalHome),
                        _characterManager->ResultEvent.Subscribe(this, &GameManager::OnResult),
                        _characterManager->InitDirEvent.Subscribe(this, &GameManager::OnInitDir)};
}

void GameManager::ReleaseEvent() { _rosterListening = {}; }

float GameManager::PlayTime() const { return isGoldStage ? _gameData->GameTime * 0.5f : _gameData->GameTime; }

void GameManager::StartTheGame() {
    _ui->Block();
    VibrationPulse::Vibrate();
    _soundManager->Click();
    StartCoroutine("GameStart", GameStart());
}

Coroutine GameManager::GameStart() {
    _dataManager->OnGameStart();
    _goalHomeCount = 0;
    _ui->CheckTime(PlayTime());
    _ui->GameStart(GameStartFadeSeconds);
    if (GameStartButtonEvent) GameStartButtonEvent.Invoke();
    co_await Yielders::Get(GameStartFadeSeconds);

    _ui->GameCountDown(CountDownFadeSeconds);
    _ui->CountDown(3);
    co_await Yielders::Get(CountDownStepSeconds);
    _ui->CountDown(2);
    co_await Yielders::Get(CountDownStepSeconds);
    _ui->CountDown(1);
    co_await Yielders::Get(CountDownStepSeconds);

    _ui->CountDown(0);
    _ui->GamePlay(PlayFadeSeconds);
    if (GameStartEvent) GameStartEvent.Invoke();
    StartCoroutine("CheckGameEnd", CheckGameEnd());
}

Coroutine GameManager::CheckGameEnd() {
    // The clock shows GameTime down to 0; the end comes one tick after 0 is shown.
    float t = PlayTime();
    while (t >= 0.0f) {
        _ui->CheckTime(t);
        co_await Yielders::Get(ClockTickSeconds);
        t -= 1.0f;
    }
    _decisionManager->Result();
    _ui->OffGroup(UIPageLevel::InGame, InGameFadeOutSeconds, 0.0f);
    if (GameEndEvent) GameEndEvent.Invoke();
}

void GameManager::OnGoalHome() {
    ++_goalHomeCount;
    if (_goalHomeCount == _characterNumber) StartCoroutine("EndingDirection", EndingDirection());
}

Coroutine GameManager::EndingDirection() {
    co_await Yielders::Get(FinaleOpeningWaitSeconds);

    _ui->ActiveCurtainCall(true, CurtainFadeSeconds);
    co_await Yielders::Get(CurtainHoldSeconds);

    _materialManager->PushAll();
    MoveToFinaleShot(0);
    _ui->ActiveCurtainCall(false, CurtainFadeSeconds);
    co_await Yielders::Get(FirstShotSettleSeconds);

    if (_turretAnimator) _turretAnimator->SetTrigger("Launch");
    co_await Yielders::Get(TurretLaunchSeconds);

    _ui->ActiveCurtainCall(true, CurtainFadeSeconds);
    co_await Yielders::Get(CurtainHoldSeconds);

    if (_turretAnimator) _turretAnimator->SetTrigger("Idle");
    MoveToFinaleShot(1);
    _ui->ActiveCurtainCall(false, CurtainFadeSeconds);
    co_await Yielders::Get(SecondShotSettleSeconds);

    int n = _missileManager->Launch();
    co_await Yielders::Get(_gameData->MissileIntervalTime * static_cast<float>(n) + 2.0f * _gameData->MissileTime);

    if (VictoryEvent) VictoryEvent.Invoke();
}

void GameManager::MoveToFinaleShot(size_t shot) {
    _camera->SetIsFix(false);
    // The scene file is checked for both shots when it is read; a record without them keeps the
    // camera where it is rather than read past the lists.
    if (shot < _gameData->Position.size() && shot < _gameData->Angle.size()) {
        _camera->Move(_gameData->Position[shot], _gameData->Angle[shot]);
    }
}

void GameManager::OnResult(bool isVictory, Vector3 dir) {
    _camera->Result(dir);
    _ui->GameResult(isVictory, ResultFadeSeconds, ResultDelaySeconds);
    _awaitingResultChoice = true;
}

void GameManager::OnInitDir(Vector3 dir) { _camera->InitDir(dir); }

void GameManager::AdvanceLevel() {
    // The counter stops at the largest int rather than wrap to a negative level.
    int next = _level < INT_MAX ? _level + 1 : _level;
    // The next level's tuning, before the roster and the field are set up for it.
    _gameData->StartLevel(next, IsGoldStageLevel(next));
    _sectionMaterialNumber = _gameData->SectionMaterialNumber;
    _materialManager->SetLevelTuning(_sectionMaterialNumber);
    isGoldStage = IsGoldStageLevel(next);
    _characterNumber = isGoldStage ? 1 : _gameData->CharacterNumber;
    _characterManager->SetCharacterNumber(_characterNumber);
    _ui->Lobby(next, LobbyFadeSeconds);
    _dataManager->SetLevel(next);
    _awaitingResultChoice = false;
    if (LobbyEvent) LobbyEvent.Invoke();
}

void GameManager::GoLobby() {
    _level = _dataManager->GetLevel();
    Log::Info("当前关卡" + std::to_string(_level));
    AdvanceLevel();
    ChannelSdk::Get().HideBigNative();
    ChannelSdk::Get().ShowBanner(BannerPosition);
}

void GameManager::OnReward() {
    _level = _dataManager->GetLevel();
    AdvanceLevel();
}

void GameManager::GoAdsLobby() {
    ChannelSdk::Get().SetRewardVideoListener([this](const std::string& code) { OnRewardVideo(code); });
    ChannelSdk::Get().ShowRewardVideo();
}

void GameManager::OnRewardVideo(const std::string& code) {
    // A video closed early or failed changes nothing: the result page stays for another try.
    if (code != RewardEarnedCode) return;
    // An answer that arrives after the player has already left the result page (continue was
    // pressed while the video was on its way) must not advance the level a second time.
    if (!_awaitingResultChoice) return;
    // The reward: this match's coins once more, then on to the next level as after continue.
    _ui->AdsLobby(_dataManager->GetLevel() + 1, LobbyFadeSeconds);
    OnReward();
    ChannelSdk::Get().HideBigNative();
    ChannelSdk::Get().ShowBanner(BannerPosition);
}
