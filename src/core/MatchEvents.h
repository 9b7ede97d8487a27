#pragma once
// The moments of a match, raised by the match flow (GameManager) and listened to by the managers
// it drives, which hold a MatchEvents* and need nothing else of the match flow:
//   LobbyEvent            the lobby page is up (after a match, or at start)
//   GameStartButtonEvent  the lobby's start button was pressed; the countdown begins
//   GameStartEvent        the countdown is over; play begins
//   GameEndEvent          the play clock ran out or the match was decided
//   VictoryEvent          the player won the match
// isGoldStage tells the kind of the current level (one character, half the time, coins only).
#include "platform/events/Callback.h"

class MatchEvents {
public:
    Callback<> LobbyEvent;
    Callback<> GameStartButtonEvent;
    Callback<> GameStartEvent;
    Callback<> GameEndEvent;
    Callback<> VictoryEvent;

    bool isGoldStage = false;
};
