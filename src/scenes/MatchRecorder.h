#pragma once
// Watches the matches of a run through the game's own callbacks and keeps, per finished match,
// what the report shows: the level and its kind, the homes in play with their totals and places,
// the winners, the player's result and the counts of pick-ups, deliveries, strikes, stuns and
// missiles. A match is finished when the game is back in the lobby after its result.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Math.h"

class CharacterManager;
class DataManager;
class DecisionManager;
class GameManager;
class MissileManager;
class MyCharacter;

struct HomeRecord {
    int home = 0;  // the home's number among the eight
    int slot = 0;  // the owning character's slot (0 is the player)
    std::string name;
    int total = 0;
    std::array<int, 4> kinds{};  // wood, stone, iron, gold
    int place = 0;               // final place from 0
};

struct MatchRecord {
    int level = 0;
    bool goldStage = false;
    int characters = 0;
    uint64_t seed = 0;
    double playSeconds = 0;  // from "go" to time-up, game time
    std::vector<HomeRecord> homes;  // in final order
    std::vector<int> winners;       // slots, best first
    int playerPlace = -1;
    bool victory = false;
    int coins = 0;  // coins credited to the player's total during the match
    int pickups = 0, deliveries = 0, strikes = 0, stuns = 0, missiles = 0;

    // One JSON object on one line.
    std::string ToJson() const;
    // One human line: level, kind, the player's place and coins, the winners.
    std::string Summary() const;
};

class MatchRecorder {
public:
    explicit MatchRecorder(uint64_t seed) : _seed(seed) {}
    ~MatchRecorder();
    MatchRecorder(const MatchRecorder&) = delete;
    MatchRecorder& operator=(const MatchRecorder&) = delete;

    // Subscribes to the scene's match flow and characters. False when the scene lacks them.
    bool Attach();
    void Detach();

    const std::vector<MatchRecord>& Finished() const { return _finished; }
    // The match under way (valid once the start button was pressed).
    const MatchRecord& Current() const { return _current; }
    bool InMatch() const { return _inMatch; }
    bool PlayerHasResult() const { return _playerResult; }

private:
    void OnStartButton();
    void OnGameStart();
    void OnGameEnd();
    void OnVictory();
    void OnResult(bool isVictory, Vector3 dir);
    void OnLobby();
    void OnPick(int count);
    void OnPickCoin(int count);
    void OnPutItem();
    void OnAttack();
    void OnStun();
    void TakeFinalOrder();

    uint64_t _seed;
    GameManager* _game = nullptr;
    CharacterManager* _roster = nullptr;
    DecisionManager* _decision = nullptr;
    DataManager* _data = nullptr;
    MissileManager* _missiles = nullptr;
    std::vector<MyCharacter*> _watched;
    std::vector<MatchRecord> _finished;
    MatchRecord _current;
    double _startTime = 0;
    int _coinsAtStart = 0;
    bool _inMatch = false;
    bool _playerResult = false;
};
