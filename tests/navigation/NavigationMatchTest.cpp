#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "../scenarios/ScenarioFixture.h"
#include "characters/CharacterManager.h"
#include "characters/MyCharacter.h"
#include "navigation/MyCamera.h"

namespace {

// Notes when one character reports that it is home, and where it stood.
struct HomeWatch {
    MyCharacter* character = nullptr;
    int reports = 0;
    bool afterTimeUp = true;
    float distance = 0.0f;
    void OnGoalHome() {
        ++reports;
        afterTimeUp = afterTimeUp && character->IsGameEnd;
        distance = Math::Distance(character->transform()->Position(), character->HomeTransform()->Position());
    }
};

class NavigationMatch : public ScenarioFixture {};

// Whole matches on the real arena: nobody counts as home while the match runs or before it has
// walked back, so the finale never starts early.
TEST_F(NavigationMatch, EveryCharacterReportsHomeOnceAfterTimeUpAndOnlyWhenItIsThere) {
    for (int level : {0, 4}) {
        SCOPED_TRACE(level);
        Start(3, level);
        CharacterManager* roster = CharacterManager::Instance();
        std::array<HomeWatch, 8> watch{};
        std::vector<Subscription> listening;
        for (size_t i = 0; i < roster->Characters().size(); ++i) {
            watch[i].character = roster->Characters()[i];
            listening.push_back(watch[i].character->GoalHome.Subscribe(&watch[i], &HomeWatch::OnGoalHome));
        }
        const int inPlay = game->CharacterNumber();
        ASSERT_TRUE(PlayLevel());
        for (int i = 0; i < 8; ++i) {
            SCOPED_TRACE(watch[static_cast<size_t>(i)].character->ID);
            const HomeWatch& w = watch[static_cast<size_t>(i)];
            if (i >= inPlay) {
                EXPECT_EQ(w.reports, 0);
                continue;
            }
            EXPECT_EQ(w.reports, 1);
            EXPECT_TRUE(w.afterTimeUp);
            // Within the last corner's reach of the home point (plus the mesh's edge clearance).
            EXPECT_LT(w.distance, 2.0f);
        }
        EXPECT_TRUE(MyCamera::Instance()->IsFix()) << "back in the lobby the camera follows again";
        TearDown();
    }
}

}  // namespace
