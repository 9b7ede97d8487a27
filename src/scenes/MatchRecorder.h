#pragma once
// Watches the matches of a run through the game's own callbacks and keeps, per finished match,
// what the report shows: the level and its kind, the homes in play with their totals and places,
// the winners, the player's result and the counts of pick-ups, deliveries, strikes, stuns and
// missiles. A match is finished when the game is back in the lobby after its result.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/events/Callback.h"
#include "world/MaterialKind.h"

class AutoplayThumb;
struct Delivery;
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
    KindCounts kinds{};  // delivered per building material
    int place = 0;       // final place from 0
};

// Where a character's time goes during play, as the balance summary splits it.
enum class SlotState { Idle, ToPiece, ToPoint, HomeLoaded, HomeEmpty, Chasing, Attacking, Stunned };
inline constexpr int SlotStateCount = 8;
// The report's names of the states, in the order above.
inline constexpr std::array<const char*, SlotStateCount> SlotStateNames = {
    "idle", "toPiece", "toPoint", "homeLoaded", "homeEmpty", "chasing", "attacking", "stunned"};
// Seconds after "go" at which the pieces on the field are counted.
inline constexpr std::array<double, 4> FieldSampleSeconds = {0.0, 20.0, 40.0, 60.0};

// What one character slot did in a match: the counts from the start button to the lobby (as the
// match totals), the items its home gained and its time per state from "go" to time-up.
struct SlotRecord {
    int slot = 0;
    int pickups = 0, deliveries = 0, items = 0, strikes = 0, stuns = 0;
    std::array<double, SlotStateCount> seconds{};
};

struct MatchRecord {
    int level = 0;
    bool goldStage = false;
    int characters = 0;
    uint64_t seed = 0;
    double playSeconds = 0;         // from "go" to time-up, game time
    std::vector<HomeRecord> homes;  // in final order
    std::vector<int> winners;       // slots, best first
    int playerPlace = -1;
    bool victory = false;
    int coins = 0;  // coins credited to the player's total during the match
    int pickups = 0, deliveries = 0, strikes = 0, stuns = 0, missiles = 0;
    int match = 0;                  // the match's number in its run, from 0
    uint64_t matchSeed = 0;         // what the generator was seeded with for this match
    std::vector<int> fieldPieces;   // pieces on the field at FieldSampleSeconds (those reached)
    int piecesLeft = 0;             // pieces on the field at time-up
    std::vector<SlotRecord> slots;  // the characters in play, by slot

    // One JSON object on one line.
    std::string ToJson() const;
    // One human line: level, kind, the player's place and coins, the winners.
    std::string Summary() const;
};

class MatchRecorder {
public:
    explicit MatchRecorder(uint64_t seed) : _seed(seed) {}
    // The number and generator seed written into the records of the matches to come.
    void SetMatch(int match, uint64_t matchSeed) {
        _match = match;
        _matchSeed = matchSeed;
    }
    // The thumb that steers the player, whose goal tells where the player is heading.
    void SetThumb(const AutoplayThumb* thumb) { _thumb = thumb; }
    // Once after every frame: the time per state and the field counts of the match under way.
    void Step();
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

private:
    void OnStartButton();
    void OnGameStart();
    void OnGameEnd();
    void OnVictory();
    void OnLobby();
    void OnPick(int count);
    void OnPickCoin(int count);
    void OnPutItem(const Delivery& delivery);
    void OnAttack();
    void OnStun();
    void TakeFinalOrder();
    SlotState StateOf(const MyCharacter* c, int slot) const;
    int PiecesOnField() const;
    SlotRecord* Slot(int slot);

    // One per watched character, so that its callbacks know whose they are.
    struct SlotWatch {
        MatchRecorder* owner;
        int slot;
        void OnPick(int);
        void OnAttack();
        void OnStun();
    };
    std::vector<SlotWatch> _slotWatches;
    // The match flow's, the roster's and the watched characters' callbacks, in the order added.
    std::vector<Subscription> _subscriptions;
    std::vector<int> _homeAtGo;
    const AutoplayThumb* _thumb = nullptr;
    int _match = 0;
    uint64_t _matchSeed = 0;
    size_t _fieldNext = 0;
    bool _playing = false;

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
};
