#pragma once
// The scene file tests: the shipped file as JSON, to spoil one field of it, and the check that a
// spoiled file is refused with one line naming the file, the field and what was expected.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "scenes/GameSceneLoader.h"

inline nlohmann::json ShippedSceneJson() {
    std::ifstream in(GameSceneLoader::DefaultPath());
    std::stringstream s;
    s << in.rdbuf();
    return nlohmann::json::parse(s.str());
}

// Loads `scene` as "bad.json": it must be refused with one line that names "bad.json", the field
// `field` (quoted) and holds `expected`.
inline ::testing::AssertionResult SceneRefused(const nlohmann::json& scene, const std::string& field,
                                               const std::string& expected) {
    SceneLoadResult r = GameSceneLoader::LoadText(scene.dump(), "bad.json");
    if (r.data) return ::testing::AssertionFailure() << "the scene loaded";
    if (r.error.find('\n') != std::string::npos)
        return ::testing::AssertionFailure() << "more than one line: " << r.error;
    if (r.error.find("\"bad.json\"") == std::string::npos)
        return ::testing::AssertionFailure() << "the file is not named: " << r.error;
    if (r.error.find("\"" + field + "\"") == std::string::npos)
        return ::testing::AssertionFailure() << "the field \"" << field << "\" is not named: " << r.error;
    if (r.error.find(expected) == std::string::npos)
        return ::testing::AssertionFailure() << "\"" << expected << "\" is not said: " << r.error;
    return ::testing::AssertionSuccess();
}
