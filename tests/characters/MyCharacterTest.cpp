#include <gtest/gtest.h>

#include "characters/Idle.h"
#include "characters/Move.h"
#include "characters/Stun.h"
#include "CharactersFixture.h"
#include "platform/physics/SphereCollider.h"

namespace {

class MyCharacterTest : public CharactersFixture {};

// ---------------------------------------------------------------------------------------------
// Set-up

TEST_F(MyCharacterTest, InitTakesTheTuningOfItsKindAndStandsOnItsHomePoint) {
    tuning->PlayerMoveSpeed = 9.0f;
    tuning->PlayerStunTime = 1.5f;
    tuning->AIMoveSpeed = 6.0f;
    tuning->AIAttackCoolTime = 4.0f;
    Body player = MakeCharacter(CharacterType::Player, Vector3(3, 0, -5));
    Body bot = MakeCharacter(CharacterType::AI, Vector3(-6, 0, 2));

    EXPECT_FLOAT_EQ(player.character->MoveSpeed(), 9.0f);
    EXPECT_FLOAT_EQ(player.character->StunTime(), 1.5f);
    EXPECT_FLOAT_EQ(bot.character->MoveSpeed(), 6.0f);
    EXPECT_FLOAT_EQ(bot.character->AttackCoolTime(), 4.0f);
    EXPECT_TRUE(Math::Approximately(player.Root()->Position(), Vector3(3, 0, -5)));
    // From the home point towards the victory point, 4 behind it.
    EXPECT_TRUE(Math::Approximately(player.character->StartDir(), Vector3(0, 0, -1)));
    EXPECT_EQ(player.character->Rank(), -1);
    EXPECT_EQ(player.renderer->GetColor("_Color"), Color(1, 0, 0, 1));
    EXPECT_TRUE(player.animator->GetBool("Idle"));
    for (Rigidbody* bone : player.bones) {
        EXPECT_TRUE(bone->IsKinematic());
        EXPECT_FALSE(bone->UseGravity());
    }
}

TEST_F(MyCharacterTest, ThePlayersHomeStartsAtFiftyAndABotsAtZero) {
    Body player = MakeCharacter(CharacterType::Player, Vector3(0, 0, -10));
    Body bot = MakeCharacter(CharacterType::AI, Vector3(10, 0, -10));
    EXPECT_EQ(player.home->MaterialNumber(), MyCharacter::PlayerHomeStartTotal);
    EXPECT_EQ(bot.home->MaterialNumber(), 0);
    EXPECT_FALSE(bot.hitBox->IsColliderOn());
}

TEST_F(MyCharacterTest, InitDirEventComesOneFrameAfterInit) {
    Body b = MakeBody(CharacterType::Player);
    MakeHomeFor(b, Vector3(0));
    b.home->Init(0, 0);
    struct Listener {
        int calls = 0;
        Vector3 dir{0};
        void On(Vector3 d) { ++calls, dir = d; }
    } listener;
    b.character->InitDirEvent.Add(&listener, &Listener::On);
    b.character->Init(data, 0, b.home, b.homePoint, b.outs, b.victoryPoint, Color(1, 1, 1, 1), pools, nullptr);
    EXPECT_EQ(listener.calls, 0);
    Step();
    EXPECT_EQ(listener.calls, 1);
    EXPECT_TRUE(Math::Approximately(listener.dir, Vector3(0, 0, -1)));
    Step(5);
    EXPECT_EQ(listener.calls, 1);
}

// A repeated Init at every return to the lobby adds no listener twice: the movement's result
// reaches the character's ResultEvent once, whatever the number of levels played.
TEST_F(MyCharacterTest, RepeatedInitRegistersEveryListenerOnce) {
    MakeStick();
    Body b = MakeCharacter(CharacterType::Player);
    const int stops = b.move->Stop.Count();
    const int touches = stick->TouchInputEvent.Count();
    const int picks = b.character->Pick.Count();
    for (int level = 0; level < 3; ++level) {
        b.home->Init(0, 0);
        b.character->Init(data, 0, b.home, b.homePoint, b.outs, b.victoryPoint, Color(1, 1, 1, 1), pools, nullptr);
    }
    EXPECT_EQ(b.move->ArriveHome.Count(), 1);
    EXPECT_EQ(b.move->ResultEvent.Count(), 1);
    EXPECT_EQ(b.move->Stop.Count(), stops);
    EXPECT_EQ(stick->TouchInputEvent.Count(), touches);
    EXPECT_EQ(b.character->Pick.Count(), picks);

    struct Results {
        int calls = 0;
        void On(bool, Vector3) { ++calls; }
    } results;
    b.character->ResultEvent.Add(&results, &Results::On);
    b.move->ResultEvent.Invoke(true);
    EXPECT_EQ(results.calls, 1);
    EXPECT_TRUE(b.character->IsResult());
}

// The companions listen from the character's own Init, so anything added afterwards (the
// roster's forwarders) sees a pick-up already taken into account.
TEST_F(MyCharacterTest, CompanionsHearACallbackBeforeListenersAddedAfterInit) {
    Body b = MakeCharacter(CharacterType::AI);
    struct Late {
        Body* b;
        float speed = 0;
        bool carry = false, anchorShown = false;
        void On(int) {
            speed = b->move->CurrentSpeed();
            carry = b->animator->GetBool("Carry");
            anchorShown = b->inventory->InventoryItem->ActiveSelf();
        }
    } late{&b};
    b.character->Pick.Add(&late, &Late::On);
    Carry(b, MaterialKind::Wood);
    EXPECT_FLOAT_EQ(late.speed, 8.0f * 0.95f);
    EXPECT_TRUE(late.carry);
    EXPECT_TRUE(late.anchorShown);
}

TEST_F(MyCharacterTest, MovementComingToRestShowsTheIdleAnimation) {
    Body b = MakeCharacter(CharacterType::AI);
    b.animatorController->PlayRunAnimation(0);
    b.move->Stop.Invoke();
    EXPECT_TRUE(b.animator->GetBool("Idle"));
    EXPECT_FALSE(b.animator->GetBool("Run"));
}

TEST_F(MyCharacterTest, ActiveChracterHidesModelTagAndRoot) {
    Body b = MakeCharacter(CharacterType::AI);
    b.character->ActiveChracter(false);
    EXPECT_FALSE(b.model->ActiveSelf());
    EXPECT_FALSE(b.tag->gameObject()->ActiveSelf());
    EXPECT_FALSE(b.root->ActiveSelf());
    b.character->ActiveChracter(true);
    EXPECT_TRUE(b.model->ActiveInHierarchy());
    EXPECT_TRUE(b.tag->gameObject()->ActiveInHierarchy());
}

// A character waiting in the lobby stands on its home point: what it did at the end of the last
// match (a winner's walk) does not go on.
TEST_F(MyCharacterTest, ALobbyCharacterStandsStillUntilTheMatchStarts) {
    Body b = MakeCharacter(CharacterType::AI, Vector3(0, 0, -10));
    b.character->OnGameStart();
    b.character->OnGameEnd();
    b.character->SetIsVictory(true);
    b.character->OnVictory();
    Step(10);
    b.home->Init(1, 1);
    b.character->Init(data, 1, b.home, b.homePoint, b.outs, b.victoryPoint, Color(1, 1, 1, 1), pools, nullptr);
    Step(60);
    EXPECT_TRUE(Math::Approximately(b.Root()->Position(), Vector3(0, 0, -10)));
    EXPECT_TRUE(b.animator->GetBool("Idle"));
}

// ---------------------------------------------------------------------------------------------
// Contacts

struct ContactCase {
    const char* name;
    CharacterType type;
    int layer;
    bool started, ended, stunned;
    int carried, coins;  // afterwards
};

class MyCharacterContactTest : public CharactersFixture, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(MyCharacterContactTest, ContactGivesWhatTheRulesSay) {
    const ContactCase& c = GetParam();
    Body b = MakeCharacter(c.type);
    if (c.started) b.character->OnGameStart();
    if (c.ended) b.character->OnGameEnd();
    if (c.stunned) b.character->SetCharacterState(CharacterState::Stun);
    Collider* other = nullptr;
    if (c.layer == Layers::MaterialObject || c.layer == Layers::Coin) {
        MaterialKind kind = c.layer == Layers::Coin ? MaterialKind::Coin : MaterialKind::Iron;
        Transform* piece = pools->PopFromPool(kind, Vector3(0, -50, 0), Vector3(0));
        other = piece->gameObject()->GetComponent<Collider>();
    } else {
        other = MakeToucher(c.layer);
    }
    b.character->OnTriggerEnter(other);
    EXPECT_EQ(b.inventory->MaterialNumber(), c.carried);
    EXPECT_EQ(b.inventory->CoinNumber(), c.coins);
    EXPECT_EQ(b.character->CoinCount(), c.coins);
    EXPECT_TRUE(StackMatchesCounts(*b.inventory));
    if (c.carried) {
        EXPECT_EQ(b.inventory->IronNumber(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Contacts, MyCharacterContactTest,
    ::testing::Values(ContactCase{"PlayerPicksAMaterial", CharacterType::Player, Layers::MaterialObject, true, false, false, 1, 0},
                      ContactCase{"BotPicksAMaterial", CharacterType::AI, Layers::MaterialObject, true, false, false, 1, 0},
                      ContactCase{"PlayerPicksACoin", CharacterType::Player, Layers::Coin, true, false, false, 0, 1},
                      ContactCase{"BotLeavesCoins", CharacterType::AI, Layers::Coin, true, false, false, 0, 0},
                      ContactCase{"NothingBeforeTheStart", CharacterType::Player, Layers::MaterialObject, false, false, false, 0, 0},
                      ContactCase{"NothingAfterTheEnd", CharacterType::Player, Layers::MaterialObject, true, true, false, 0, 0},
                      ContactCase{"NothingWhileStunned", CharacterType::Player, Layers::MaterialObject, true, false, true, 0, 0},
                      ContactCase{"CarriedPiecesAreNotPickedAgain", CharacterType::Player, Layers::NoMaterialObject, true, false, false, 0, 0}),
    [](const ::testing::TestParamInfo<ContactCase>& info) { return std::string(info.param.name); });

TEST_F(MyCharacterTest, RunningOverAPieceThroughThePhysicsPicksItUp) {
    Body b = MakeCharacter(CharacterType::Player, Vector3(0));
    b.character->OnGameStart();
    pools->PopFromPool(MaterialKind::Gold, Vector3(0, 0.3f, 0.4f), Vector3(0));
    Step(2);
    EXPECT_EQ(b.inventory->GoldNumber(), 1);
    EXPECT_TRUE(b.animator->GetBool("Carry"));
    // The piece on the back is not picked again.
    Step(5);
    EXPECT_EQ(b.inventory->MaterialNumber(), 1);
}

// ---------------------------------------------------------------------------------------------
// Delivery

TEST_F(MyCharacterTest, PlayerDeliveryAddsTheBonusAndEmptiesTheStack) {
    Body b = MakeCharacter(CharacterType::Player);
    b.character->OnGameStart();
    Carry(b, MaterialKind::Wood);
    int putItems = 0;
    struct Counter {
        int* n;
        void On() { ++*n; }
    } counter{&putItems};
    b.character->PutItem.Add(&counter, &Counter::On);

    b.character->OnTriggerEnter(b.home->GetHomeTarget()->AddComponent<BoxCollider>());
    EXPECT_EQ(b.home->MaterialNumber(), MyCharacter::PlayerHomeStartTotal + 3);
    EXPECT_EQ(b.home->WoodNumber(), 2);
    EXPECT_EQ(b.home->StoneNumber(), 1);
    EXPECT_EQ(b.inventory->MaterialNumber(), 0);
    EXPECT_TRUE(b.inventory->DisplayItems().empty());
    EXPECT_EQ(putItems, 1);
    EXPECT_TRUE(b.animator->GetBool("Run"));

    // Nothing carried: no delivery, no callback.
    b.character->PutTheHome();
    EXPECT_EQ(b.home->MaterialNumber(), MyCharacter::PlayerHomeStartTotal + 3);
    EXPECT_EQ(putItems, 1);
}

TEST_F(MyCharacterTest, BotDeliveryHasNoBonusAndAnotherHomeTakesNothing) {
    Body bot = MakeCharacter(CharacterType::AI, Vector3(0));
    Body other = MakeCharacter(CharacterType::AI, Vector3(10, 0, 0), 2);
    bot.character->OnGameStart();
    Carry(bot, MaterialKind::Stone, 2);
    // A bot delivers from its Move state, not by contact, and never at someone else's home.
    bot.character->OnTriggerEnter(other.home->GetHomeTarget()->AddComponent<BoxCollider>());
    EXPECT_EQ(bot.inventory->MaterialNumber(), 2);
    bot.character->PutTheHome();
    EXPECT_EQ(bot.home->MaterialNumber(), 2);
    EXPECT_EQ(bot.home->StoneNumber(), 2);
    EXPECT_EQ(other.home->MaterialNumber(), 0);
}

TEST_F(MyCharacterTest, TheOwnHomeOfAnotherCharacterDeliversNothingForThePlayer) {
    Body player = MakeCharacter(CharacterType::Player, Vector3(0));
    Body bot = MakeCharacter(CharacterType::AI, Vector3(10, 0, 0));
    player.character->OnGameStart();
    Carry(player, MaterialKind::Wood);
    player.character->OnTriggerEnter(bot.home->GetHomeTarget()->AddComponent<BoxCollider>());
    EXPECT_EQ(player.inventory->MaterialNumber(), 1);
    EXPECT_EQ(bot.home->MaterialNumber(), 0);
}

// ---------------------------------------------------------------------------------------------
// Match end and homecoming

TEST_F(MyCharacterTest, TimeUpThrowsTheStackAwayAndSendsTheCharacterHome) {
    MakeStick();
    Body b = MakeCharacter(CharacterType::Player);
    b.character->OnGameStart();
    EXPECT_TRUE(stick->IsEnableTouch());
    Carry(b, MaterialKind::Gold, 3);
    b.character->OnGameEnd();
    EXPECT_EQ(b.inventory->MaterialNumber(), 0);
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
TEST_F(MyCharacterTest, ArrivingHomeCountsOnceAndOnlyAfterTimeUp) {
    Body bot = MakeCharacter(CharacterType::AI);
    int goals = 0;
    struct Counter {
        int* n;
        void On() { ++*n; }
    } counter{&goals};
    bot.character->GoalHome.Add(&counter, &Counter::On);
    bot.character->OnGameStart();
    bot.move->ArriveHome.Invoke();
    EXPECT_EQ(goals, 0);
    EXPECT_FALSE(bot.character->IsGoalHome);

    bot.character->OnGameEnd();
    bot.move->ArriveHome.Invoke();
    bot.move->ArriveHome.Invoke();
    EXPECT_EQ(goals, 1);
    EXPECT_TRUE(bot.character->IsGoalHome);
    EXPECT_EQ(bot.character->GetState(), CharacterState::Idle);
}

TEST_F(MyCharacterTest, BotsWalkHomeAndReportOnceTheyAreThere) {
    Body bot = MakeCharacter(CharacterType::AI, Vector3(0, 0, -10));
    int goals = 0;
    struct Counter {
        int* n;
        void On() { ++*n; }
    } counter{&goals};
    bot.character->GoalHome.Add(&counter, &Counter::On);
    bot.character->OnGameStart();
    // Wander off without anything around to pick up.
    StepSeconds(3.0f);
    EXPECT_EQ(goals, 0);
    EXPECT_GT(Math::Distance(bot.Root()->Position(), Vector3(0, 0, -10)), 2.0f);
    bot.character->OnGameEnd();
    StepSeconds(8.0f);
    EXPECT_EQ(goals, 1);
    EXPECT_LT(Math::Distance(bot.Root()->Position(), Vector3(0, 0, -10)), 1.5f);
    EXPECT_EQ(bot.character->GetState(), CharacterState::Idle);
}

TEST_F(MyCharacterTest, TheMatchStartResetsFlagsStateAndPlace) {
    Body b = MakeCharacter(CharacterType::AI, Vector3(0, 0, -10));
    b.character->OnGameStart();
    b.character->OnGameEnd();
    b.move->ArriveHome.Invoke();
    b.character->SetIsVictory(true);
    b.character->OnVictory();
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

TEST_F(MyCharacterTest, AWinnerWalksToItsVictoryPointAndReportsVictory) {
    MakeStick();
    Body player = MakeCharacter(CharacterType::Player, Vector3(0, 0, -10));
    struct Results {
        int calls = 0;
        bool victory = false;
        Vector3 dir{0};
        void On(bool v, Vector3 d) { ++calls, victory = v, dir = d; }
    } results;
    player.character->ResultEvent.Add(&results, &Results::On);
    player.character->OnGameStart();
    player.character->OnGameEnd();
    StepSeconds(3.0f);
    player.character->SetIsVictory(true);
    player.character->OnVictory();
    EXPECT_TRUE(player.bones[0]->IsKinematic());
    StepSeconds(3.0f);
    EXPECT_EQ(results.calls, 1);
    EXPECT_TRUE(results.victory);
    EXPECT_TRUE(Math::Approximately(results.dir, Vector3(0, 0, -1)));
    EXPECT_LT(Math::Distance(player.Root()->Position(), player.victoryPoint->Position()), 1.5f);
    EXPECT_TRUE(player.animator->GetBool("Victory"));
}

// A bot's movement comes to rest on its victory point every frame; its victory pose stays.
TEST_F(MyCharacterTest, AWinningBotKeepsItsVictoryPose) {
    Body bot = MakeCharacter(CharacterType::AI, Vector3(0, 0, -10));
    bot.character->OnGameStart();
    bot.character->OnGameEnd();
    StepSeconds(1.0f);
    bot.character->SetIsVictory(true);
    bot.character->OnVictory();
    StepSeconds(3.0f);
    EXPECT_TRUE(bot.character->IsResult());
    EXPECT_TRUE(bot.animator->GetBool("Victory"));
    EXPECT_FALSE(bot.animator->GetBool("Idle"));
}

TEST_F(MyCharacterTest, DefeatReportsALostResult) {
    Body player = MakeCharacter(CharacterType::Player);
    struct Results {
        int calls = 0;
        bool victory = true;
        void On(bool v, Vector3) { ++calls, victory = v; }
    } results;
    player.character->ResultEvent.Add(&results, &Results::On);
    player.character->OnDefeat();
    EXPECT_EQ(results.calls, 1);
    EXPECT_FALSE(results.victory);
    EXPECT_TRUE(player.character->IsResult());
    EXPECT_TRUE(player.animator->GetBool("Defeat"));
}

TEST_F(MyCharacterTest, AMissileThrowsLosersButNotWinners) {
    Body loser = MakeCharacter(CharacterType::AI, Vector3(0));
    Body winner = MakeCharacter(CharacterType::AI, Vector3(10, 0, 0));
    winner.character->SetIsVictory(true);
    for (Body* b : {&loser, &winner}) b->ragdoll->ActiveKinematic(false);
    Collider* missile = MakeToucher(Layers::Missile);

    loser.character->OnCollisionEnter(missile);
    winner.character->OnCollisionEnter(missile);
    Step();
    EXPECT_FALSE(loser.controller->Enabled());
    EXPECT_FALSE(winner.controller->Enabled());
    EXPECT_FALSE(loser.animator->Enabled());
    EXPECT_TRUE(winner.animator->Enabled());
    EXPECT_NEAR(loser.bones[1]->Velocity().y, CheckRigidbody::ThrowSpeedUnitsPerSecond, 1e-3f);
    EXPECT_NEAR(winner.bones[1]->Velocity().y, 0.0f, 1e-3f);
}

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
        player.character->OnTriggerEnter(pools->PopFromPool(MaterialKind::Coin, Vector3(0, -50, 0), Vector3(0))
                                             ->gameObject()
                                             ->GetComponent<Collider>());
    }
    const int before = data->GetCoin();
    player.character->SetCoinResult(c.rank);
    EXPECT_EQ(data->GetCoin() - before, c.credited);
    EXPECT_EQ(data->GetAcquireCoin(), c.credited);
}

INSTANTIATE_TEST_SUITE_P(Places, CoinResultTest,
                         ::testing::Values(CoinCase{0, 0, 100}, CoinCase{0, 3, 130}, CoinCase{1, 0, 90},
                                           CoinCase{2, 1, 90}, CoinCase{3, 0, 0}, CoinCase{5, 2, 20}));

}  // namespace
