/*
 * Checks a character from Init through picking up and delivering, by looking at the components the
 * fixture bundles in a Body. The first tests cover what Init copies from the tuning, which
 * listeners it registers and in what order they hear an event. The contact tests then hand
 * colliders straight to OnTriggerEnter, with one test that goes through the physics instead. The
 * delivery tests follow a carried stack into a home and the single event that reports it. In the
 * tests that call Init themselves, the home is initialised before the character that uses it.
 */
#include <gtest/gtest.h>

#include "CharactersFixture.h"
#include "characters/Idle.h"
#include "characters/Move.h"
#include "characters/Stun.h"
#include "platform/physics/SphereCollider.h"

namespace {

class MyCharacterTest : public CharactersFixture {};

// ---------------------------------------------------------------------------------------------
// Set-up

TEST_F(MyCharacterTest, InitTakesTheTuningOfItsKindAndStandsOnItsHomePoint) {
    // The tuning is changed before the characters are made, because they take their values during
    // set-up. Player and bot get different numbers, so a mix-up of the two kinds would show: 9
    // against 6 for the speed.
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
    // -1 stands for no place yet; real places count from 0.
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
    // The hit box has to start switched off, or a bot could strike by merely standing near
    // someone.
    EXPECT_FALSE(bot.hitBox->IsColliderOn());
}

TEST_F(MyCharacterTest, InitDirEventComesOneFrameAfterInit) {
    // MakeBody leaves the character without its Init, which gives the listener time to subscribe
    // before the event is due.
    Body b = MakeBody(CharacterType::Player);
    MakeHomeFor(b, Vector3(0));
    b.home->Init(0, 0);
    struct Listener {
        int calls = 0;
        Vector3 dir{0};
        void On(Vector3 d) { ++calls, dir = d; }
    } listener;
    Subscription listening = b.character->InitDirEvent.Subscribe(&listener, &Listener::On);
    b.character->Init(data, 0, b.home, b.homePoint, b.outs, b.victoryPoint, Color(1, 1, 1, 1), pools, nullptr);
    // Still 0 right after Init: the event waits for the next frame, so a listener that subscribes
    // later in the same frame can hear it too.
    EXPECT_EQ(listener.calls, 0);
    Step();
    EXPECT_EQ(listener.calls, 1);
    EXPECT_TRUE(Math::Approximately(listener.dir, Vector3(0, 0, -1)));
    // Five more frames show that the event is sent once per Init and not on every frame.
    Step(5);
    EXPECT_EQ(listener.calls, 1);
}

// A repeated Init at every return to the lobby adds no listener twice: the movement's result
// reaches the character's ResultEvent once, whatever the number of levels played.
TEST_F(MyCharacterTest, RepeatedInitRegistersEveryListenerOnce) {
    MakeStick();
    Body b = MakeCharacter(CharacterType::Player);
    // These three counts are taken as a baseline after the first Init and compared, not spelled
    // out, since several companions may listen to the same event.
    const int stops = b.move->Stop.Count();
    const int touches = stick->TouchInputEvent.Count();
    const int picks = b.character->Pick.Count();
    for (int level = 0; level < 3; ++level) {
        // The home comes first in each round, as in a return to the lobby, and the character is
        // then given the same home again.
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
    Subscription listening2 = b.character->ResultEvent.Subscribe(&results, &Results::On);
    // Fired from the movement's side: a listener registered once per Init would forward it four
    // times here, after one Init from the fixture and three from the loop.
    b.move->ResultEvent.Invoke(true);
    EXPECT_EQ(results.calls, 1);
    EXPECT_TRUE(b.character->IsResult());
}

// The companions listen from the character's own Init, so anything added afterwards (the
// roster's forwarders) sees a pick-up already taken into account.
TEST_F(MyCharacterTest, CompanionsHearACallbackBeforeListenersAddedAfterInit) {
    Body b = MakeCharacter(CharacterType::AI);
    // Reads the companions' state inside the callback and keeps it, because checking after Carry
    // returned could not tell who was called first.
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
    Subscription listening3 = b.character->Pick.Subscribe(&late, &Late::On);
    Carry(b, MaterialKind::Wood);
    // One carried piece takes 5 % off the bot's speed of 8, giving 7.6. Seeing 8 here would mean
    // that the movement heard the pick-up after this listener.
    EXPECT_FLOAT_EQ(late.speed, 8.0f * 0.95f);
    EXPECT_TRUE(late.carry);
    EXPECT_TRUE(late.anchorShown);
}

TEST_F(MyCharacterTest, MovementComingToRestShowsTheIdleAnimation) {
    Body b = MakeCharacter(CharacterType::AI);
    // Puts the animator into Run first, so the switch to Idle has to come from the Stop event.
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
    // ActiveInHierarchy is stricter than the ActiveSelf used above: it also needs the parents to
    // be active, so a root left hidden above these objects would be noticed.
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
    // Ten frames set the winner's walk going, so there is movement in progress for the next Init
    // to cancel.
    Step(10);
    b.home->Init(1, 1);
    b.character->Init(data, 1, b.home, b.homePoint, b.outs, b.victoryPoint, Color(1, 1, 1, 1), pools, nullptr);
    // Sixty frames give a leftover walk ample time to carry the character off its home point.
    Step(60);
    EXPECT_TRUE(Math::Approximately(b.Root()->Position(), Vector3(0, 0, -10)));
    EXPECT_TRUE(b.animator->GetBool("Idle"));
}

// ---------------------------------------------------------------------------------------------
// Contacts

struct ContactCase {
    // Becomes the last part of the test's name, so it has to be unique and made of letters, digits
    // or underscores.
    const char* name;
    CharacterType type;
    int layer;
    // Applied in this order before the contact: a match can only end after it started, and the
    // stun is set last so that neither callback overwrites it.
    bool started, ended, stunned;
    int carried, coins;  // afterwards
};

class MyCharacterContactTest : public CharactersFixture, public ::testing::WithParamInterface<ContactCase> {};

// One contact per case, followed by a look at the stack, the coin counts and the displayed pieces,
// which must agree with each other.
TEST_P(MyCharacterContactTest, ContactGivesWhatTheRulesSay) {
    const ContactCase& c = GetParam();
    Body b = MakeCharacter(c.type);
    if (c.started) b.character->OnGameStart();
    if (c.ended) b.character->OnGameEnd();
    if (c.stunned) b.character->SetCharacterState(CharacterState::Stun);
    Collider* other = nullptr;
    // Materials and coins need a real piece from the pool, since a pick-up takes the piece along.
    // For other layers a bare collider is enough.
    if (c.layer == Layers::MaterialObject || c.layer == Layers::Coin) {
        MaterialKind kind = c.layer == Layers::Coin ? MaterialKind::Coin : MaterialKind::Iron;
        // Placed 50 units below, so the only contact is the call to OnTriggerEnter further down.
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
    // The material used is Iron in every case, so one piece carried must also be counted under
    // that kind.
    if (c.carried) {
        EXPECT_EQ(b.inventory->IronNumber(), 1);
    }
}

// The three "Nothing" rows repeat the first row with a single flag changed, so each shows one
// condition blocking the pick-up by itself. A bot meeting a coin and a piece on the carried layer
// are ignored although the match is running.
INSTANTIATE_TEST_SUITE_P(
    Contacts, MyCharacterContactTest,
    ::testing::Values(
        ContactCase{"PlayerPicksAMaterial", CharacterType::Player, Layers::MaterialObject, true, false, false, 1, 0},
        ContactCase{"BotPicksAMaterial", CharacterType::AI, Layers::MaterialObject, true, false, false, 1, 0},
        ContactCase{"PlayerPicksACoin", CharacterType::Player, Layers::Coin, true, false, false, 0, 1},
        ContactCase{"BotLeavesCoins", CharacterType::AI, Layers::Coin, true, false, false, 0, 0},
        ContactCase{"NothingBeforeTheStart", CharacterType::Player, Layers::MaterialObject, false, false, false, 0, 0},
        ContactCase{"NothingAfterTheEnd", CharacterType::Player, Layers::MaterialObject, true, true, false, 0, 0},
        ContactCase{"NothingWhileStunned", CharacterType::Player, Layers::MaterialObject, true, false, true, 0, 0},
        ContactCase{"CarriedPiecesAreNotPickedAgain", CharacterType::Player, Layers::NoMaterialObject, true, false,
                    false, 0, 0}),
    [](const ::testing::TestParamInfo<ContactCase>& info) { return std::string(info.param.name); });

TEST_F(MyCharacterTest, RunningOverAPieceThroughThePhysicsPicksItUp) {
    Body b = MakeCharacter(CharacterType::Player, Vector3(0));
    b.character->OnGameStart();
    // The piece lies half a unit from the character's origin (0.3 up, 0.4 ahead), within its reach
    // without any walking.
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
    struct Watch {
        std::vector<Delivery> seen;
        // Stores a copy, because the reference is only certain to be valid during the callback.
        void On(const Delivery& d) { seen.push_back(d); }
    } watch;
    Subscription listening = events.PutItem.Subscribe(&watch, &Watch::On);

    // The home's target gets a collider of its own here, so that the contact can be recognised by
    // the object it belongs to.
    b.character->OnTriggerEnter(b.home->GetHomeTarget()->AddComponent<BoxCollider>());
    // One carried wood becomes three items: the wood itself plus a bonus of one wood and one
    // stone. From 50 the home goes to 53, with wood at 2 and stone at 1.
    EXPECT_EQ(b.home->MaterialNumber(), MyCharacter::PlayerHomeStartTotal + 3);
    EXPECT_EQ(b.home->WoodNumber(), 2);
    EXPECT_EQ(b.home->StoneNumber(), 1);
    EXPECT_EQ(b.inventory->MaterialNumber(), 0);
    EXPECT_TRUE(b.inventory->DisplayItems().empty());
    // One event tells it all: the slot, what came in per kind (the bonus included), the new total.
    ASSERT_EQ(watch.seen.size(), 1u);
    const Delivery& d = watch.seen[0];
    EXPECT_EQ(d.slot, 0);
    EXPECT_EQ(d.counts[ToIndex(MaterialKind::Wood)], 2);
    EXPECT_EQ(d.counts[ToIndex(MaterialKind::Stone)], 1);
    EXPECT_EQ(d.Items(), 3);
    EXPECT_EQ(d.homeTotal, MyCharacter::PlayerHomeStartTotal + 3);
    EXPECT_TRUE(b.animator->GetBool("Run"));

    // Nothing carried: no delivery, no callback.
    b.character->PutTheHome();
    EXPECT_EQ(b.home->MaterialNumber(), MyCharacter::PlayerHomeStartTotal + 3);
    EXPECT_EQ(watch.seen.size(), 1u);
}

TEST_F(MyCharacterTest, BotDeliveryHasNoBonusAndAnotherHomeTakesNothing) {
    Body bot = MakeCharacter(CharacterType::AI, Vector3(0));
    Body other = MakeCharacter(CharacterType::AI, Vector3(10, 0, 0), 2);
    bot.character->OnGameStart();
    Carry(bot, MaterialKind::Stone, 2);
    // A bot delivers from its Move state, not by contact, and never at someone else's home.
    bot.character->OnTriggerEnter(other.home->GetHomeTarget()->AddComponent<BoxCollider>());
    EXPECT_EQ(bot.inventory->MaterialNumber(), 2);
    // Two stones carried, two stones delivered. The direct call replaces the bot's Move state,
    // which would otherwise bring it home first.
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
    // The match is running and the player does carry something, so only the fact that the home is
    // another's keeps the wood on its back.
    player.character->OnTriggerEnter(bot.home->GetHomeTarget()->AddComponent<BoxCollider>());
    EXPECT_EQ(player.inventory->MaterialNumber(), 1);
    EXPECT_EQ(bot.home->MaterialNumber(), 0);
}

}  // namespace
