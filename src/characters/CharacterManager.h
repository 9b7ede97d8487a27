#pragma once
// The roster: the eight character slots and the eight homes of the arena. For every level it
// decides how many characters play, deals the homes out at random, names and tints the slots,
// initialises the characters and their homes, relays the match events to them, steps them
// every frame and forwards three of their callbacks to the match flow (homecoming, and the
// player's result and start direction). Deliveries, pick-ups and strikes go straight to the match
// events: the roster hands every character the match flow's MatchEvents at Init. Slot 0 is always the
// player's character; slots 1 to 7 are the bots. A slot keeps its colour and its name.
//
// Set in the scene through Wiring, once, before Init:
//   characters         8 MyCharacter, slot 0 the player's (type Player, tag "Player")
//   chraracterColor    one colour per slot (at least as many as characters can play)
//   homes              8 Home
//   homesTarget        8 transforms, one per home: where its character starts and walks back to
//   outDestinations    8 field points, the outer cells of a 3 x 3 grid read row by row
//                      (0 1 2 / 3 . 4 / 5 6 7); each home walks to three of them
//   victoryTarget      8 transforms, one per home: where its character walks if it wins
//   npcName            optional, the seven bot names
// The scene must fill every array as described; the roster checks only the counts, at Init.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "core/Singleton.h"
#include "platform/events/Callback.h"
#include "platform/math/Math.h"

class DataManager;
class MatchEvents;
class Home;
class MissileManager;
class MyCharacter;
class ObjectPoolManager;
class SoundManager;
class Transform;
class UiInputField;

class CharacterManager : public Singleton<CharacterManager> {
public:
    static constexpr int SlotCount = 8;
    static constexpr int HomeCount = 8;
    static constexpr int OutDestinationsPerHome = 3;
    // The player's character is always labelled this way.
    static constexpr const char* PlayerName = "我";

    void Init(MatchEvents* gameManager, int characterNumber, ObjectPoolManager* objectPoolManager,
              MissileManager* missile, SoundManager* soundManager, DataManager* dataManager, UiInputField* inputField);
    void Excute();
    // Slot 0's character, whatever the number of active characters.
    MyCharacter* GetPlayer() const;
    // Re-reads the player's name from the input field and renames the characters.
    void OnSetPlayerId();
    void UnInit();
    void OnDestroy() override;

    // The three field points of a home, in ascending order; three empty entries for any other
    // home number.
    std::array<Transform*, 3> GetOutDestinations(int home) const;
    // A random permutation of min .. max - 1 taken length long (length must not exceed max - min).
    static std::vector<int> GetRandomInt(int length, int min, int max);

    int CharacterNumber() const { return _characterNumber; }
    void SetCharacterNumber(int value) { _characterNumber = value; }
    const std::vector<MyCharacter*>& Characters() const { return _characters; }
    const std::vector<Home*>& Homes() const { return _homes; }
    Transform* PlayerTransform() const { return _playerTransform; }

    // Read-only views (HUD, tools, tests).
    int Length() const { return _length; }
    const std::vector<int>& Index() const { return _index; }
    const std::vector<int>& HomeIndex() const { return _homeIndex; }
    // The home dealt to a slot this level, or null for a slot that does not play.
    Home* HomeOf(int slot) const;
    // A slot's colour (the scene's), white for a slot without one.
    Color SlotColor(int slot) const {
        return slot >= 0 && slot < static_cast<int>(_chraracterColor.size())
                   ? _chraracterColor[static_cast<size_t>(slot)]
                   : Color(1, 1, 1, 1);
    }

    std::array<std::string, 7> npcName{"噗噗", "可可", "天天", "兔兔", "图图", "团团", "空空"};

    Callback<> GoalHome;
    Callback<bool, Vector3> ResultEvent;
    Callback<Vector3> InitDirEvent;

    struct Wiring {
        std::vector<MyCharacter*> characters;
        std::vector<Color> chraracterColor;
        std::vector<Home*> homes;
        std::vector<Transform*> homesTarget;
        std::vector<Transform*> outDestinations;
        std::vector<Transform*> victoryTarget;
    };
    void Wire(Wiring wiring) {
        _characters = std::move(wiring.characters);
        _chraracterColor = std::move(wiring.chraracterColor);
        _homes = std::move(wiring.homes);
        _homesTarget = std::move(wiring.homesTarget);
        _outDestinations = std::move(wiring.outDestinations);
        _victoryTarget = std::move(wiring.victoryTarget);
    }

private:
    // The roster's match-event handlers are reached by the tests without a match flow.
    friend struct CharactersTestAccess;

    void SetCharacters(int number, const std::string& playerId);
    void SetId(const std::string& playerId);
    void RegistEvent();
    void ReleaseEvent();
    // Gives the active characters their forwarders where they have none yet.
    void AddForwarders();
    bool CheckSceneArrays() const;

    void OnLobby();
    void OnGameStart();
    void OnGameEnd();
    void OnVictory();
    void OnCharacterGoalHome();
    void OnPlayerResult(bool isVictory, Vector3 dir);
    void OnPlayerInitDir(Vector3 dir);

    DataManager* _dataManager = nullptr;
    MatchEvents* _gameManager = nullptr;
    ObjectPoolManager* _objectPoolManager = nullptr;
    MissileManager* _missileManager = nullptr;
    SoundManager* _soundManager = nullptr;
    int _characterNumber = 8;
    std::string _playerId;
    std::vector<MyCharacter*> _characters;
    std::vector<Color> _chraracterColor;
    std::vector<Home*> _homes;
    std::vector<Transform*> _homesTarget;
    std::vector<Transform*> _outDestinations;
    std::vector<Transform*> _victoryTarget;
    Transform* _playerTransform = nullptr;
    int _length = 0;
    std::vector<int> _index;
    std::vector<int> _homeIndex;
    std::vector<std::string> _idList;
    UiInputField* _inputField = nullptr;

    // The match flow's lobby, start, end and victory.
    std::array<Subscription, 4> _matchListening;
    // Every character that has played keeps its homecoming forwarder; the player its result and
    // start-direction forwarders.
    std::array<Subscription, SlotCount> _goalHomeForwarders;
    Subscription _resultForwarder;
    Subscription _initDirForwarder;
};
