#pragma once
// The tuning record: every gameplay constant with its default. The scene may override any of
// them; the game reads them and never writes them. A scene may also tune stretches of levels
// apart (bands): at each level's start the record takes the scene's own values and then the
// overrides of the band that covers the level.
#include <optional>
#include <vector>

#include "core/Singleton.h"
#include "core/TuningBand.h"
#include "platform/math/Math.h"

// The record's values, apart from the component that carries them.
struct TuningValues {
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
    // What the bots see this level; set by the scene, empty in a record built without one (the
    // detectors then keep their own settings).
    std::optional<BotSight> Sight;
};

class GameDataEditor : public Singleton<GameDataEditor>, public TuningValues {
public:
    // The scene's own values are the record as it stands now; `bands` in ascending order of their
    // first level (the scene loader checks it).
    void SetBands(std::vector<TuningBand> bands);
    // Sets the record for `level`: the scene's own values, then the covering band's overrides.
    // A gold stage keeps the scene's own values: the bands tune the contest with the bots, and a
    // gold stage has none (a band's fuller field would only multiply its coins). Without bands
    // the record is left as it is.
    void StartLevel(int level, bool goldStage);
    const std::vector<TuningBand>& Bands() const { return _bands; }

private:
    TuningValues _sceneValues;
    std::vector<TuningBand> _bands;
};
