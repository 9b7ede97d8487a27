/*
 * Maps the text names of tuning values to members of the record, so that a JSON value can be
 * written to a field chosen at run time. The table is the single source: ByName searches it, and
 * Apply writes through the member pointer of the entry found. StartLevel runs this pair for every
 * override of a band, after the scene's values are restored.
 */
#include "core/TuningFields.h"

namespace Tuning {

const std::vector<Field>& Fields() {
    using G = GameDataEditor;
    // Built once on first use and constant afterwards, so the pointers ByName returns stay valid.
    // In each row only the member pointer that matches the kind is set, and Apply follows it
    // without a null check, so a row whose kind and pointer disagree would crash there.
    static const std::vector<Field> fields = {
        {"GameTime", Kind::Float, 1, 3600, &G::GameTime, nullptr, nullptr},
        {"SectionMaterialNumber", Kind::Int, 0, 200, nullptr, &G::SectionMaterialNumber, nullptr},
        {"RespawnTimer", Kind::Int, 1, 3600, nullptr, &G::RespawnTimer, nullptr},
        {"RespawnNumber", Kind::Int, 0, 100, nullptr, &G::RespawnNumber, nullptr},
        {"RespawnCoinTimer", Kind::Int, 1, 3600, nullptr, &G::RespawnCoinTimer, nullptr},
        {"RespawnCoinNumber", Kind::Int, 0, 100, nullptr, &G::RespawnCoinNumber, nullptr},
        {"CharacterNumber", Kind::Int, 1, HomeCount, nullptr, &G::CharacterNumber, nullptr},
        {"PlayerMoveSpeed", Kind::Float, 0.1f, 100, &G::PlayerMoveSpeed, nullptr, nullptr},
        {"PlayerMoveReduceSpeed", Kind::Float, 0, 1, &G::PlayerMoveReduceSpeed, nullptr, nullptr},
        {"PlayerStunTime", Kind::Float, 0, 60, &G::PlayerStunTime, nullptr, nullptr},
        {"PlayerInvincibilityTime", Kind::Float, 0, 60, &G::PlayerInvincibilityTime, nullptr, nullptr},
        {"PlayerAttackCoolTime", Kind::Float, 0, 600, &G::PlayerAttackCoolTime, nullptr, nullptr},
        {"AIMoveSpeed", Kind::Float, 0.1f, 100, &G::AIMoveSpeed, nullptr, nullptr},
        {"AIMoveReduceSpeed", Kind::Float, 0, 1, &G::AIMoveReduceSpeed, nullptr, nullptr},
        {"AIStunTime", Kind::Float, 0, 60, &G::AIStunTime, nullptr, nullptr},
        {"AIInvincibilityTime", Kind::Float, 0, 60, &G::AIInvincibilityTime, nullptr, nullptr},
        {"AIAttackCoolTime", Kind::Float, 0, 600, &G::AIAttackCoolTime, nullptr, nullptr},
        {"AIAttackProbability", Kind::Float, 0, 100, &G::AIAttackProbability, nullptr, nullptr},
        {"BuildNumber", Kind::Int, 0, 100000, nullptr, &G::BuildNumber, nullptr},
        {"MissileTime", Kind::Float, MinMissileTimeSeconds, 60, &G::MissileTime, nullptr, nullptr},
        {"MissileIntervalTime", Kind::Float, 0, 60, &G::MissileIntervalTime, nullptr, nullptr},
        {"Position", Kind::Vectors, 2, 64, nullptr, nullptr, &G::Position},
        {"Angle", Kind::Vectors, 2, 64, nullptr, nullptr, &G::Angle},
        {"CoinAward1", Kind::Int, 0, 1000000, nullptr, &G::CoinAward1, nullptr},
        {"CoinAward2", Kind::Int, 0, 1000000, nullptr, &G::CoinAward2, nullptr},
        {"CoinAward3", Kind::Int, 0, 1000000, nullptr, &G::CoinAward3, nullptr},
        {"CoinNumber", Kind::Int, 0, 1000000, nullptr, &G::CoinNumber, nullptr},
    };
    return fields;
}

const Field* ByName(const std::string& name) {
    // The match is exact and case-sensitive; an unknown name gives null, which StartLevel skips.
    for (const Field& f : Fields()) {
        if (name == f.name) return &f;
    }
    return nullptr;
}

// The row's bounds are not consulted here, so the value must already be checked. A JSON value of
// the wrong type makes get throw.
void Apply(const Field& field, const nlohmann::json& value, GameDataEditor& record) {
    switch (field.kind) {
        case Kind::Float: record.*(field.f) = value.get<float>(); break;
        case Kind::Int: record.*(field.i) = value.get<int>(); break;
        case Kind::Vectors: {
            std::vector<Vector3>& out = record.*(field.v);
            // A list replaces the old one whole. Without the clear, a band's two shots would land
            // at entries 2 and 3 while the finale went on reading the scene's 0 and 1.
            out.clear();
            for (const nlohmann::json& e : value)
                out.emplace_back(e[0].get<float>(), e[1].get<float>(), e[2].get<float>());
            break;
        }
    }
}

}  // namespace Tuning
