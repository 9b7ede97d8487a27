/*
 * Drives a home through its public calls and reads its bunker parts, count labels, effects and
 * indicator through WorldTestAccess. Each test starts from a freshly made home that has not been
 * initialised, so it calls Init before anything else. Counts take effect as soon as they are set,
 * while the finished bunker appears only after simulated time has been stepped.
 */
#include <gtest/gtest.h>

#include "core/GameDataEditor.h"
#include "support/EngineFixture.h"
#include "world/MaterialKindTable.h"
#include "world/WorldTestAccess.h"

namespace {

using Parts = WorldTestAccess::BunkerParts;
// The flags are positional: the first stands for the base and the second for the pillar, as the
// build cases show. A change in the order of the BunkerParts members changes what these three
// constants mean.
constexpr Parts BaseOnly{true, false, false, false, false};
constexpr Parts WithPillar{true, true, false, false, false};
constexpr Parts Whole{true, true, true, true, true};

class HomeTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene->CreateObject("tuning")->AddComponent<GameDataEditor>();
        home = WorldTestAccess::MakeHome(*scene);
    }
    Home* home = nullptr;
};

// The second Init runs on a home that already holds 40 pieces and 7 gold, so the zeros prove a
// reset and not just fresh defaults. The different arguments 5 and 2 would also expose a swap of
// the home's index and the character's index.
TEST_F(HomeTest, InitClearsTheCountsAndShowsTheBaseAlone) {
    home->Init(0, 3);
    home->SetMaterialNumber(40);
    home->SetGoldNumber(7);
    home->Init(5, 2);
    EXPECT_EQ(home->Index(), 5);
    EXPECT_EQ(home->CharacterIndex(), 2);
    EXPECT_EQ(home->MaterialNumber(), 0);
    EXPECT_EQ(home->GoldNumber(), 0);
    EXPECT_EQ(WorldTestAccess::Parts(*home), BaseOnly);
    EXPECT_EQ(WorldTestAccess::KindText(*home, MaterialKind::Gold)->Text(), "0");
}

struct BuildCase {
    int total;
    Parts parts;
    bool effect;
};

class HomeBuildTest : public HomeTest, public ::testing::WithParamInterface<BuildCase> {};

// Init puts the total back to zero, so the number set next is the whole delivered total. The
// effect checked here is the take particle; Complete plays a separate build particle.
TEST_P(HomeBuildTest, TheDeliveredTotalDecidesThePillarAndTheEffect) {
    home->Init(0, 1);
    home->SetMaterialNumber(GetParam().total);
    EXPECT_EQ(WorldTestAccess::Parts(*home), GetParam().parts);
    EXPECT_EQ(WorldTestAccess::TakeParticle(*home)->IsPlaying(), GetParam().effect);
}

// With BuildNumber 10: up to 10 pieces only the effect plays; the 11th shows the pillar.
INSTANTIATE_TEST_SUITE_P(Totals, HomeBuildTest,
                         ::testing::Values(BuildCase{0, BaseOnly, false}, BuildCase{1, BaseOnly, true},
                                           BuildCase{10, BaseOnly, true}, BuildCase{11, WithPillar, true},
                                           BuildCase{50, WithPillar, true}));

TEST_F(HomeTest, AWinningHomeShowsItsWholeBunkerTwoSecondsAfterTheLastComplete) {
    home->Init(0, 0);
    home->Complete();
    EXPECT_TRUE(WorldTestAccess::BuildParticle(*home)->IsPlaying());
    StepSeconds(1.5f);
    // At 3.4 s after the first call but only 1.9 s after this one, the bunker must still be bare.
    // The next 0.2 s passes the two-second mark counted from here.
    home->Complete();  // restarts the wait
    StepSeconds(1.9f);
    EXPECT_EQ(WorldTestAccess::Parts(*home), BaseOnly);
    StepSeconds(0.2f);
    EXPECT_EQ(WorldTestAccess::Parts(*home), Whole);
    // The next level's set-up takes the bunker back to its base.
    home->Init(0, 0);
    EXPECT_EQ(WorldTestAccess::Parts(*home), BaseOnly);
}

TEST_F(HomeTest, OnlyThePlayersHomeShowsTheIndicatorDuringTheMatch) {
    home->Init(0, 0);
    home->OnGameStart();
    EXPECT_TRUE(home->Indicator()->ActiveSelf());
    // The indicator is still on from the match above, so this Init has to switch it off for
    // character 4, not merely leave it alone. Character index 0 is the player's.
    home->Init(0, 4);
    EXPECT_FALSE(home->Indicator()->ActiveSelf());
    home->OnGameStart();
    EXPECT_FALSE(home->Indicator()->ActiveSelf());
    home->OffIndicator();
    EXPECT_FALSE(home->Indicator()->ActiveSelf());
}

TEST_F(HomeTest, EachKindCountShowsOnItsOwnLabel) {
    home->Init(0, 1);
    // Every kind gets a different number, 10 + k, so a count written to another kind's slot or
    // label shows up as a mismatch.
    for (int k = 0; k < BuildingMaterialKindCount; ++k) home->SetKindNumber(static_cast<MaterialKind>(k), 10 + k);
    home->SetGoldNumber(home->GoldNumber() + 5);
    for (int k = 0; k < BuildingMaterialKindCount; ++k) {
        auto kind = static_cast<MaterialKind>(k);
        int expected = 10 + k + (kind == MaterialKind::Gold ? 5 : 0);
        EXPECT_EQ(home->KindNumber(kind), expected) << MaterialKinds[static_cast<size_t>(k)].name;
        EXPECT_EQ(WorldTestAccess::KindText(*home, kind)->Text(), std::to_string(expected));
    }
    // The named counts read the same array.
    EXPECT_EQ((KindCounts{home->WoodNumber(), home->StoneNumber(), home->IronNumber(), home->GoldNumber()}),
              home->KindNumbers());
    // Coins are not delivered: they have no count to set or to overrun.
    home->SetKindNumber(MaterialKind::Coin, 9);
    // A coin count of 9 was just set; reading 0 shows that the setter ignored it and that the
    // getter accepts a kind without a slot.
    EXPECT_EQ(home->KindNumber(MaterialKind::Coin), 0);
    home->Enter();
    EXPECT_EQ(home->MaterialNumber(), 0);
    EXPECT_EQ(home->KindNumbers(), KindCounts{});
    EXPECT_EQ(WorldTestAccess::KindText(*home, MaterialKind::Wood)->Text(), "0");
}

}  // namespace
