#pragma once
// The tuning record: every gameplay constant with its default. The scene may override any of
// them; the game reads them and never writes them.
#include <vector>

#include "core/Singleton.h"
#include "platform/math/Math.h"

class GameDataEditor : public Singleton<GameDataEditor> {
public:
    float GameTime = 60.0f;
    int SectionMaterialNumber = 10;
    int RespawnTimer = 2;
    int RespawnNumber = 2;
    int RespawnCoinTimer = 2;
    int RespawnCoinNumber = 1;
    int CharacterNumber = 8;
    float PlayerMoveSpeed = 8.0f;
    float PlayerMoveReduceSpeed = 0.05f;
    float PlayerStunTime = 1.0f;
    float PlayerInvincibilityTime = 0.5f;
    float PlayerAttackCoolTime = 5.0f;
    float AIMoveSpeed = 8.0f;
    float AIMoveReduceSpeed = 0.05f;
    float AIStunTime = 1.0f;
    float AIInvincibilityTime = 0.5f;
    float AIAttackCoolTime = 5.0f;
    float AIAttackProbability = 30.0f;
    int BuildNumber = 10;
    float MissileTime = 1.5f;
    float MissileIntervalTime = 0.5f;
    // The finale's camera shots: entry 0 the first, entry 1 the second (set in the scene).
    std::vector<Vector3> Position;
    std::vector<Vector3> Angle;
    int CoinAward1 = 10;
    int CoinAward2 = 9;
    int CoinAward3 = 8;
    int CoinNumber = 10;
};
