/*
 * Drives one character, or a few, through the end of a match and checks what is left on its parts:
 * stack, home, movement, ragdoll, animator and saved coins. The tests call the match callbacks by
 * hand in the order the game has them, start, end, then SetIsVictory followed by OnVictory, and
 * step frames only where walking or a delay matters. Events are observed through small local
 * listener structs whose subscriptions last for the test. The coin cases at the end run as a
 * parameter table against the saved totals.
 */
#include <gtest/gtest.h>

#include "CharactersFixture.h"
#include "characters/Idle.h"

namespace {

class MyCharacterResultTest : public CharactersFixture {};

// ---------------------------------------------------------------------------------------------
// Match end and homecoming

TEST_F(MyCharacterResultTest, TimeUpThrowsTheStackAwayAndSendsTheCharacterHome) {
    MakeStick();
    Body b = MakeCharacter(CharacterType::Player);
    b.character->OnGameStart();
    EXPECT_TRUE(stick->IsEnableTouch());
    Carry(b, MaterialKind::Gold, 3);
    b.character->OnGameEnd();
    EXPECT_EQ(b.inventory->MaterialNumber(), 0);
    // The three gold are discarded, not delivered: a delivery would have raised the home above its
    // starting total.
    EXPECT_EQ(b.home->MaterialNumber(), MyCharacter::PlayerHomeStartTotal);
    EXPECT_FALSE(stick->IsEnableTouch());
    EXPECT_TRUE(b.character->IsGameEnd);
    EXPECT_FALSE(b.character->IsGameStart);
    EXPECT_FALSE(b.character->CanDetect);
    EXPECT_EQ(b.character->GetState(), CharacterState::Move);
    EXPECT_EQ(b.detect->Target(), b.detect->Home);
    EXPECT_TRUE(b.animator->GetBool("Run"));

    // The ragdoll is released two seconds later, ready for the missiles; its limbs follow the
    // animation until one strikes, and only then do they turn physical.
    StepSeconds(1.9f);
    // The two checks bracket the two-second delay: 1.9 s is still before it, and 1.9 + 0.2 = 2.1 s
    // is just past it.
    EXPECT_FALSE(b.ragdoll->IsReleased());
    StepSeconds(0.2f);
    EXPECT_TRUE(b.ragdoll->IsReleased());
    EXPECT_TRUE(b.bones[0]->IsKinematic());
    b.ragdoll->ActivePhysics();
    EXPECT_FALSE(b.bones[0]->IsKinematic());
    EXPECT_FALSE(b.bones[1]->UseGravity());
}

// A bot that merely comes to rest during play is not home; only after time-up does it count,
// once.
TEST_F(MyCharacterResultTest, ArrivingHomeCountsOnceAndOnlyAfterTimeUp) {
    Body bot = MakeCharacter(CharacterType::AI);
    // Declared before the counter that points at it and before the subscription, so it is
    // destroyed after both.
    int goals = 0;
    struct Counter {
        int* n;
        void On() { ++*n; }
    } counter{&goals};
    Subscription listening = bot.character->GoalHome.Subscribe(&counter, &Counter::On);
    bot.character->OnGameStart();
    // Invoking the movement's event directly stands in for the walk, so the test decides exactly
    // when the arrival is reported.
    bot.move->ArriveHome.Invoke();
    EXPECT_EQ(goals, 0);
    EXPECT_FALSE(bot.character->IsGoalHome);

    bot.character->OnGameEnd();
    bot.move->ArriveHome.Invoke();
    // The second arrival after time-up must change nothing, because the number of reports decides
    // when the finale begins.
    bot.move->ArriveHome.Invoke();
    EXPECT_EQ(goals, 1);
    EXPECT_TRUE(bot.character->IsGoalHome);
    EXPECT_EQ(bot.character->GetState(), CharacterState::Idle);
}

TEST_F(MyCharacterResultTest, BotsWalkHomeAndReportOnceTheyAreThere) {
    Body bot = MakeCharacter(CharacterType::AI, Vector3(0, 0, -10));
    int goals = 0;
    struct Counter {
        int* n;
        void On() { ++*n; }
    } counter{&goals};
    Subscription listening2 = bot.character->GoalHome.Subscribe(&counter, &Counter::On);
    bot.character->OnGameStart();
    // Wander off without anything around to pick up.
    StepSeconds(3.0f);
    EXPECT_EQ(goals, 0);
    // Being more than 2 units away here gives the later limit of 1.5 its meaning: a bot that
    // simply stayed where it was would fail it.
    EXPECT_GT(Math::Distance(bot.Root()->Position(), Vector3(0, 0, -10)), 2.0f);
    bot.character->OnGameEnd();
    StepSeconds(8.0f);
    EXPECT_EQ(goals, 1);
    EXPECT_LT(Math::Distance(bot.Root()->Position(), Vector3(0, 0, -10)), 1.5f);
    EXPECT_EQ(bot.character->GetState(), CharacterState::Idle);
}

// Every flag is first driven away from its starting value by a finished and won match, so the
// checks after the second OnGameStart prove a reset and not merely untouched defaults.
TEST_F(MyCharacterResultTest, TheMatchStartResetsFlagsStateAndPlace) {
    Body b = MakeCharacter(CharacterType::AI, Vector3(0, 0, -10));
    b.character->OnGameStart();
    b.character->OnGameEnd();
    b.move->ArriveHome.Invoke();
    b.character->SetIsVictory(true);
    b.character->OnVictory();
    // Far from the home point at (0, 0, -10), so the final position check passes only if the start
    // moves the character back.
    b.Root()->SetPosition(Vector3(5, 0, 5));

    b.character->OnGameStart();
    EXPECT_TRUE(b.character->IsGameStart);
    EXPECT_FALSE(b.character->IsGameEnd || b.character->IsGoalHome || b.character->IsGoalDestination);
    EXPECT_FALSE(b.character->IsVictory() || b.character->IsGoVictoryZone || b.character->IsResult());
    EXPECT_TRUE(b.character->CanDetect);
    EXPECT_TRUE(b.character->CanAttack());
    EXPECT_EQ(b.character->FSM()->GetCurrentState(), Idle::instance());
    EXPECT_TRUE(Math::Approximately(b.Root()->Position(), Vector3(0, 0, -10)));
}

// ---------------------------------------------------------------------------------------------
// Result and missiles

TEST_F(MyCharacterResultTest, AWinnerWalksToItsVictoryPointAndReportsVictory) {
    MakeStick();
    Body player = MakeCharacter(CharacterType::Player, Vector3(0, 0, -10));
    struct Results {
        int calls = 0;
        // Starts as the opposite of the expected value, so only the callback can make the check
        // pass.
        bool victory = false;
        Vector3 dir{0};
        void On(bool v, Vector3 d) { ++calls, victory = v, dir = d; }
    } results;
    Subscription listening3 = player.character->ResultEvent.Subscribe(&results, &Results::On);
    player.character->OnGameStart();
    player.character->OnGameEnd();
    // Three seconds take the ragdoll past its two-second release, so the bone check after
    // OnVictory covers a character whose ragdoll was already let go.
    StepSeconds(3.0f);
    player.character->SetIsVictory(true);
    player.character->OnVictory();
    EXPECT_TRUE(player.bones[0]->IsKinematic());
    StepSeconds(3.0f);
    EXPECT_EQ(results.calls, 1);
    EXPECT_TRUE(results.victory);
    // The direction runs from the home point to the victory point and has length 1, hence -1 on z
    // whatever the distance between the two.
    EXPECT_TRUE(Math::Approximately(results.dir, Vector3(0, 0, -1)));
    EXPECT_LT(Math::Distance(player.Root()->Position(), player.victoryPoint->Position()), 1.5f);
    EXPECT_TRUE(player.animator->GetBool("Victory"));
}

// A bot's movement comes to rest on its victory point every frame; its victory pose stays.
TEST_F(MyCharacterResultTest, AWinningBotKeepsItsVictoryPose) {
    Body bot = MakeCharacter(CharacterType::AI, Vector3(0, 0, -10));
    bot.character->OnGameStart();
    bot.character->OnGameEnd();
    // One second is short of the ragdoll's two-second delay, so the victory comes first and the
    // three seconds after it run across that moment.
    StepSeconds(1.0f);
    bot.character->SetIsVictory(true);
    bot.character->OnVictory();
    StepSeconds(3.0f);
    EXPECT_TRUE(bot.character->IsResult());
    EXPECT_TRUE(bot.animator->GetBool("Victory"));
    EXPECT_FALSE(bot.animator->GetBool("Idle"));
}

TEST_F(MyCharacterResultTest, DefeatReportsALostResult) {
    Body player = MakeCharacter(CharacterType::Player);
    struct Results {
        int calls = 0;
        // Starts true, because a defeat has to be seen turning it false.
        bool victory = true;
        void On(bool v, Vector3) { ++calls, victory = v; }
    } results;
    Subscription listening4 = player.character->ResultEvent.Subscribe(&results, &Results::On);
    // No frame is stepped afterwards: the result event has to fire inside the call, and it does so
    // without a match having been started.
    player.character->OnDefeat();
    EXPECT_EQ(results.calls, 1);
    EXPECT_FALSE(results.victory);
    EXPECT_TRUE(player.character->IsResult());
    EXPECT_TRUE(player.animator->GetBool("Defeat"));
}

TEST_F(MyCharacterResultTest, AMissileThrowsLosersButNotWinners) {
    Body loser = MakeCharacter(CharacterType::AI, Vector3(0));
    Body winner = MakeCharacter(CharacterType::AI, Vector3(10, 0, 0));
    winner.character->SetIsVictory(true);
    // The bones are taken out of kinematic mode first, so a velocity given to them can show; the
    // winner gets the same treatment to keep the comparison fair.
    for (Body* b : {&loser, &winner}) b->ragdoll->ActiveKinematic(false);
    Collider* missile = MakeToucher(Layers::Missile);

    loser.character->OnCollisionEnter(missile);
    winner.character->OnCollisionEnter(missile);
    Step();
    EXPECT_FALSE(loser.controller->Enabled());
    // The hit switches off the controller of both, but only the loser also loses its animator and
    // gets the upward speed.
    EXPECT_FALSE(winner.controller->Enabled());
    EXPECT_FALSE(loser.animator->Enabled());
    EXPECT_TRUE(winner.animator->Enabled());
    EXPECT_NEAR(loser.bones[1]->Velocity().y, CheckRigidbody::ThrowSpeedUnitsPerSecond, 1e-3f);
    EXPECT_NEAR(winner.bones[1]->Velocity().y, 0.0f, 1e-3f);
}

// rank counts from 0 for first place. credited is (coinsPicked + the award of that place) times
// the multiplier.
struct CoinCase {
    int rank;
    int coinsPicked;
    int credited;
};

class CoinResultTest : public CharactersFixture, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(CoinResultTest, CreditsPickedCoinsPlusThePlacesAwardTimesTheMultiplier) {
    const CoinCase& c = GetParam();
    Body player = MakeCharacter(CharacterType::Player);
    player.character->OnGameStart();
    for (int i = 0; i < c.coinsPicked; ++i) {
        // The coins appear 50 units below the ground, out of the character's reach, so each is
        // picked by this direct call and not a second time by the physics.
        player.character->OnTriggerEnter(pools->PopFromPool(MaterialKind::Coin, Vector3(0, -50, 0), Vector3(0))
                                             ->gameObject()
                                             ->GetComponent<Collider>());
    }
    // Read after the pick-ups, so the difference holds only what SetCoinResult pays.
    const int before = data->GetCoin();
    player.character->SetCoinResult(c.rank);
    EXPECT_EQ(data->GetCoin() - before, c.credited);
    EXPECT_EQ(data->GetAcquireCoin(), c.credited);
}

// With awards of 10, 9 and 8 and a multiplier of 10: first place with 3 coins gets (3 + 10) * 10 =
// 130, third with 1 coin gets (1 + 8) * 10 = 90. From rank 3 on there is no award, so rank 5 with
// 2 coins gets 2 * 10 = 20.
INSTANTIATE_TEST_SUITE_P(Places, CoinResultTest,
                         ::testing::Values(CoinCase{0, 0, 100}, CoinCase{0, 3, 130}, CoinCase{1, 0, 90},
                                           CoinCase{2, 1, 90}, CoinCase{3, 0, 0}, CoinCase{5, 2, 20}));

}  // namespace
