// A level band on the real game scene: the level before the band plays the scene's own values;
// the next level, set up in the same scene after "continue" as in the window, plays the band's.
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "ScenarioFixture.h"
#include "characters/CharacterManager.h"
#include "characters/MyCharacter.h"
#include "navigation/MyDetect.h"

namespace {

std::string SceneWithABandAt(int firstLevel) {
    std::ifstream in(GameSceneLoader::DefaultPath());
    std::stringstream s;
    s << in.rdbuf();
    nlohmann::json j = nlohmann::json::parse(s.str());
    j.erase("bands");
    j["characters"]["ai"]["radius"] = 9;
    // A short match on a sparse field that never fills up again, watched by short-sighted bots.
    j["bands"] = {{{"firstLevel", firstLevel},
                   {"tuning", {{"GameTime", 20}, {"SectionMaterialNumber", 1}, {"RespawnNumber", 0}}},
                   {"ai", {{"radius", 2.5}}}}};
    return j.dump();
}

class LevelBandScenario : public ScenarioFixture {};

TEST_F(LevelBandScenario, TheBandTakesOverAtItsFirstLevelInTheRunningScene) {
    Start(4, 6, SceneWithABandAt(7));
    const std::vector<MyCharacter*>& characters = CharacterManager::Instance()->Characters();
    // The smallest and largest detection radius of a bot seen during play.
    float least = 1e9f, most = 0;
    auto watch = [&] {
        for (size_t i = 1; i < characters.size(); ++i) {
            if (!characters[i]->IsGameStart || characters[i]->IsGameEnd) continue;
            least = std::min(least, characters[i]->Detect()->Radius());
            most = std::max(most, characters[i]->Detect()->Radius());
        }
    };
    ASSERT_TRUE(PlayLevel(watch));
    const MatchRecord before = recorder->Finished().back();
    EXPECT_EQ(before.level, 6);
    EXPECT_GT(before.playSeconds, 59);
    ASSERT_FALSE(before.fieldPieces.empty());
    EXPECT_GE(before.fieldPieces[0], 80);  // 8 sections of 10
    EXPECT_FLOAT_EQ(least, 9);
    EXPECT_FLOAT_EQ(most, 9);

    least = 1e9f, most = 0;
    ASSERT_TRUE(PlayLevel(watch));
    const MatchRecord banded = recorder->Finished().back();
    EXPECT_EQ(banded.level, 7);
    EXPECT_LT(banded.playSeconds, 22);
    ASSERT_FALSE(banded.fieldPieces.empty());
    // 8 sections of 1, and nothing respawns: only dropped pieces and coins come back.
    EXPECT_LE(banded.fieldPieces[0], 12);
    EXPECT_LE(banded.piecesLeft, 12);
    EXPECT_FLOAT_EQ(least, 2.5f);
    EXPECT_FLOAT_EQ(most, 2.5f);
}

// A gold stage inside a band keeps the scene's own tuning: half of the scene's 60 s, its usual
// field of coins, not half of the band's 20 s on the band's sparse field.
TEST_F(LevelBandScenario, AGoldStageInsideABandPlaysTheSceneValues) {
    Start(9, 11, SceneWithABandAt(7));
    ASSERT_TRUE(PlayLevel());
    EXPECT_LT(recorder->Finished().back().playSeconds, 22);
    ASSERT_TRUE(PlayLevel());
    const MatchRecord gold = recorder->Finished().back();
    EXPECT_EQ(gold.level, 12);
    EXPECT_TRUE(gold.goldStage);
    EXPECT_GT(gold.playSeconds, 29);
    ASSERT_FALSE(gold.fieldPieces.empty());
    EXPECT_GE(gold.fieldPieces[0], 80);
}

}  // namespace
