#pragma once
// The root of the game scene and the flow of a match. At creation it fetches every manager,
// reads the saved level, decides the level's kind (gold stage: one character, half the time,
// coins only) and initialises the managers in their fixed order; every frame it steps the
// characters and then the camera; it runs the three timed sequences of a match ("GameStart",
// the 3-2-1 countdown; "CheckGameEnd", the play clock; "EndingDirection", the missile finale);
// it turns the player's result into the result page and takes the game back to the lobby,
// advancing the saved level.
//
// Set in the scene through Wiring, once, before Awake:
//   ui               the GameUIManager of the screens
//   turretAnimator   the turret's Animator (triggers "Launch" and "Idle")
//   sectionNumber    optional, field sections handed to the material field (default 8, at most 8)
// and by the scene builder:
//   buttons          lobby start -> StartTheGame, result continue -> GoLobby,
//                    result rewarded advert -> GoAdsLobby
// The tuning record's Position and Angle must hold at least two entries each.
// Add this component after every other object of the scene exists: its Awake initialises them.
#include <array>
#include <cstddef>
#include <string>

#include "core/LevelPlan.h"
#include "core/MatchEvents.h"
#include "core/Singleton.h"
#include "platform/math/Math.h"
#include "platform/time/Coroutine.h"

class Animator;
class CharacterManager;
class DataManager;
class DecisionManager;
class GameDataEditor;
class GameUIManager;
class MaterialManager;
class MissileManager;
class MyCamera;
class ObjectPoolManager;
class SoundManager;

// The match events and the level's kind come from MatchEvents.
class GameManager : public Singleton<GameManager>, public MatchEvents {
public:
    // Levels come in chapters of this many; the level at GoldStagePlace of a chapter is a gold stage.
    static constexpr int ChapterLength = LevelPlan::ChapterLength;
    static constexpr int GoldStagePlace = LevelPlan::GoldStagePlace;
    static constexpr int DefaultSectionNumber = 8;

    GameManager();

    static bool IsGoldStageLevel(int level) { return level % ChapterLength == GoldStagePlace; }

    // The lobby's start button.
    void StartTheGame();
    // The result page's continue button: next level, back to the lobby.
    void GoLobby();
    // The result page's rewarded-advert button: on a reward, this match's coins are granted once
    // more and the game goes on as after continue.
    void GoAdsLobby();

    int Level() const { return _level; }
    void SetLevel(int level) { _level = level; }
    int CharacterNumber() const { return _characterNumber; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    struct Wiring {
        GameUIManager* ui = nullptr;
        Animator* turretAnimator = nullptr;
        int sectionNumber = DefaultSectionNumber;
    };
    void Wire(const Wiring& wiring) {
        _ui = wiring.ui;
        _turretAnimator = wiring.turretAnimator;
        _sectionNumber = wiring.sectionNumber;
    }

private:
    void Init();
    void UnInit();
    void RegistEvent();
    void ReleaseEvent();
    void OnGoalHome();
    void OnResult(bool isVictory, Vector3 dir);
    void OnInitDir(Vector3 dir);
    void OnReward();
    void OnRewardVideo(const std::string& code);
    // The common part of continue and reward: the next level's kind, the lobby page, the save and
    // LobbyEvent.
    void AdvanceLevel();
    float PlayTime() const;
    void MoveToFinaleShot(size_t shot);
    Coroutine GameStart();
    Coroutine CheckGameEnd();
    Coroutine EndingDirection();

    GameDataEditor* _gameData = nullptr;
    DataManager* _dataManager = nullptr;
    ObjectPoolManager* _objectPoolManager = nullptr;
    MaterialManager* _materialManager = nullptr;
    MissileManager* _missileManager = nullptr;
    CharacterManager* _characterManager = nullptr;
    DecisionManager* _decisionManager = nullptr;
    SoundManager* _soundManager = nullptr;
    MyCamera* _camera = nullptr;
    GameUIManager* _ui = nullptr;
    int _characterNumber = 8;
    int _sectionMaterialNumber = 10;
    int _sectionNumber = DefaultSectionNumber;
    int _goalHomeCount = 0;
    Animator* _turretAnimator = nullptr;
    int _level = 0;
    bool _initialised = false;
    // The result page is up and waits for continue or a rewarded video.
    bool _awaitingResultChoice = false;
    // The roster's homecomings, the player's result and its start direction.
    std::array<Subscription, 3> _rosterListening;
};
