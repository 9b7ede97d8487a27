#pragma once
// Reads and checks the game scene file. A bad file gives one message that names the file, the
// field and what was expected; nothing of it reaches the game.
#include <optional>
#include <string>

#include "scenes/GameSceneData.h"

class GameDataEditor;

// The radius of the play area the player's stick movement keeps to, as a squared distance from
// the world origin. Every point the player must reach lies inside it.
inline constexpr float PlayAreaBoundSqr = 1000.0f;

struct SceneLoadResult {
    std::optional<SceneData> data;
    std::string error;  // set when data is empty
};

class GameSceneLoader {
public:
    // The scene file shipped with the game.
    static std::string DefaultPath();
    static SceneLoadResult LoadFile(const std::string& path);
    // `file` names the source in messages.
    static SceneLoadResult LoadText(const std::string& text, const std::string& file);

    // Writes the file's tuning overrides (and the finale shots) into the record.
    static void ApplyTuning(const SceneData& data, GameDataEditor& record);
};
