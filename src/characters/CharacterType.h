#pragma once
// Who steers a character, and the state value its state machine last entered.

enum class CharacterType : int {
    Player = 0,
    AI = 1,
};

enum class CharacterState : int {
    Idle = 0,
    Move = 1,
    Attack = 2,
    Stun = 3,
    // No state sets it; kept so that saved tools and the HUD can name a winner's pose.
    Victory = 4,
};
