#pragma once
// The moments of a match, raised by the match flow (GameManager) and listened to by the managers
// it drives, which hold a MatchEvents* and need nothing else of the match flow:
//   LobbyEvent            the lobby page is up (after a match, or at start)
//   GameStartButtonEvent  the lobby's start button was pressed; the countdown begins
//   GameStartEvent        the countdown is over; play begins
//   GameEndEvent          the play clock ran out or the match was decided
//   VictoryEvent          the player won the match
// and the moments of play, raised by the characters through the same object, each carrying what
// happened, so that nobody reads it back:
//   PutItem               a character delivered its stack home (the ranking, the "+N" over the
//                         home and the match record listen)
//   PickUpEvent           a character picked up a piece or a coin (the pick-up sound)
//   StrikeEvent           a swing, the player's hit window opening, or a stun (the hit and stun
//                         sounds, the screen shake, the stun flash)
// isGoldStage tells the kind of the current level (one character, half the time, coins only).
#include <array>
#include <numeric>

#include "platform/events/Callback.h"
#include "world/MaterialKind.h"

// One delivery: whose, what it brought per kind (the player's bonus included), and the home's
// total after it.
struct Delivery {
    int slot = -1;
    std::array<int, MaterialKindCount> counts{};
    int homeTotal = 0;

    int Items() const { return std::accumulate(counts.begin(), counts.end(), 0); }
};

// One piece taken off the field: whose stack, and its kind (Coin for a coin).
struct PickUp {
    int slot = -1;
    MaterialKind kind = MaterialKind::Wood;
};

// One moment of combat, of the character in slot.
struct Strike {
    enum class Moment { Swing, HitWindow, Stunned };
    int slot = -1;
    Moment moment = Moment::Swing;
};

class MatchEvents {
public:
    // The player's character always plays in this slot.
    static constexpr int PlayerSlot = 0;

    Callback<> LobbyEvent;
    Callback<> GameStartButtonEvent;
    Callback<> GameStartEvent;
    Callback<> GameEndEvent;
    Callback<> VictoryEvent;

    Callback<const Delivery&> PutItem;
    Callback<const PickUp&> PickUpEvent;
    Callback<const Strike&> StrikeEvent;

    bool isGoldStage = false;
};
