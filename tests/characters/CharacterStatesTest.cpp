/*
 * Checks how the shared state objects take bots and the player between idling, walking, attacking
 * and being stunned. A test builds a body with MakeCharacter, prepares its target, load or stick,
 * and then either calls a state directly for one single decision or steps frames so that the
 * stepper runs the character. The outcome is read from GetState, the detector's target and the
 * home's counts. The state objects outlive a test, so time gathered in one test would otherwise
 * carry over into the next.
 */
#include <gtest/gtest.h>

#include "CharactersFixture.h"
#include "characters/Attack.h"
#include "characters/Idle.h"
#include "characters/Move.h"
#include "characters/Stun.h"

namespace {

class CharacterStatesTest : public CharactersFixture {
protected:
    void SetUp() override {
        CharactersFixture::SetUp();
        // One chase timer is shared by every character, across tests too.
        Move::instance()->ResetTargettingTime();
    }
};

TEST_F(CharacterStatesTest, EachStateIsOneSharedInstanceThatSetsItsValue) {
    Body a = MakeCharacter(CharacterType::AI);
    EXPECT_EQ(Idle::instance(), Idle::instance());
    struct Case {
        State<MyCharacter>* state;
        CharacterState value;
    };
    // Enter is called without ChangeState, so it is Enter itself that has to set the value read
    // back.
    for (const Case& c : {Case{Idle::instance(), CharacterState::Idle}, Case{Move::instance(), CharacterState::Move},
                          Case{Stun::instance(), CharacterState::Stun}}) {
        c.state->Enter(a.character);
        EXPECT_EQ(a.character->GetState(), c.value);
    }
    // A bot without a target swings at nothing: the Attack state does not start an attack.
    Attack::instance()->Enter(a.character);
    EXPECT_EQ(a.character->GetState(), CharacterState::Attack);
    EXPECT_FALSE(a.character->IsCoroutineRunning("WaitIdle"));
}

TEST_F(CharacterStatesTest, EnteringIdleBringsAHiddenStackBack) {
    Body a = MakeCharacter(CharacterType::AI);
    a.character->OnGameStart();
    Carry(a, MaterialKind::Wood, 2);
    a.character->AttackEvent.Invoke();
    // Fatal on purpose: if the stack were never hidden, the last check would pass without Idle
    // doing anything.
    ASSERT_FALSE(a.inventory->InventoryItem->ActiveSelf());
    a.character->ChangeState(Idle::instance());
    EXPECT_TRUE(a.inventory->InventoryItem->ActiveSelf());
}

// A bot carrying more than three items heads home on about half of its idle frames; with three
// it never does.
TEST_F(CharacterStatesTest, ABotWithFourItemsGoesHomeAboutHalfTheTime) {
    Body bot = MakeCharacter(CharacterType::AI);
    bot.character->OnGameStart();
    for (int carried : {3, 4}) {
        // Clears the load of the previous pass; otherwise the second pass would carry 3 + 4 = 7
        // items.
        bot.inventory->EmptyMaterial(0);
        Carry(bot, MaterialKind::Stone, carried);
        int homeward = 0;
        constexpr int kTries = 400;
        for (int i = 0; i < kTries; ++i) {
            // One decision changes the detection flag, the target and the state, so all of them
            // are put back before each try and the tries stay independent.
            bot.character->CanDetect = true;
            bot.detect->Destination = bot.outs[0];
            bot.detect->SetTarget(nullptr);
            bot.character->FSM()->SetCurrentState(Idle::instance());
            Idle::instance()->Excute(bot.character);
            EXPECT_EQ(bot.character->GetState(), CharacterState::Move);
            // The ordinary walk would lead to outs[0], the destination set above. Home as the
            // target together with detection switched off marks the go-home rule.
            if (bot.detect->Target() == bot.detect->Home && !bot.character->CanDetect) ++homeward;
        }
        if (carried == 3) {
            EXPECT_EQ(homeward, 0);
        } else {
            // Accepts 150 to 250 of 400 tries. A fair draw has a standard deviation of 10 here, so
            // chance alone practically never leaves this range.
            EXPECT_NEAR(homeward, kTries / 2, kTries / 8);
        }
    }
}

TEST_F(CharacterStatesTest, ABotAlternatesBetweenHomeAndItsFieldPoints) {
    Body bot = MakeCharacter(CharacterType::AI);
    bot.character->OnGameStart();
    // Without a query nothing is detected, so the bot walks to its destinations.
    bot.character->IsGoalDestination = true;
    // The bot counts as having arrived at home, so the next destination has to be one of its three
    // field points.
    bot.detect->Destination = bot.detect->Home;
    Idle::instance()->Excute(bot.character);
    Transform* next = bot.detect->Destination;
    EXPECT_NE(std::find(bot.outs.begin(), bot.outs.end(), next), bot.outs.end());
    EXPECT_EQ(bot.detect->Target(), next);
    EXPECT_FALSE(bot.character->IsGoalDestination);

    // The previous call cleared the flag, so the arrival at the field point has to be signalled
    // again.
    bot.character->IsGoalDestination = true;
    Idle::instance()->Excute(bot.character);
    EXPECT_EQ(bot.detect->Destination, bot.detect->Home);

    // Not there yet: the same destination again.
    Idle::instance()->Excute(bot.character);
    EXPECT_EQ(bot.detect->Target(), bot.detect->Home);
}

TEST_F(CharacterStatesTest, ABotWhoseTargetWentAwayChoosesAgain) {
    Body bot = MakeCharacter(CharacterType::AI);
    bot.character->OnGameStart();
    Transform* piece = pools->PopFromPool(MaterialKind::Wood, Vector3(6, 0.3f, 6), Vector3(0));
    bot.detect->SetTarget(piece);
    bot.character->ChangeState(Move::instance());
    // No frame is stepped after this, so the single Excute call below must notice by itself that
    // the target is inactive.
    piece->gameObject()->SetActive(false);
    Move::instance()->Excute(bot.character);
    EXPECT_EQ(bot.character->GetState(), CharacterState::Idle);
}

TEST_F(CharacterStatesTest, ABotDeliversWhenItReachesItsHome) {
    Body bot = MakeCharacter(CharacterType::AI, Vector3(0, 0, -10));
    bot.character->OnGameStart();
    Carry(bot, MaterialKind::Gold, 4);
    // The bot was created at its home, so it is moved 6 units away to make the delivery depend on
    // a real walk.
    bot.Root()->SetPosition(Vector3(0, 0, -4));
    // The go-home rule: the target stays locked until the delivery.
    bot.detect->Destination = bot.detect->Home;
    bot.detect->SetTarget(bot.detect->Home);
    bot.character->CanDetect = false;
    bot.character->ChangeState(Move::instance());
    StepSeconds(2.0f);
    EXPECT_EQ(bot.home->MaterialNumber(), 4);
    EXPECT_EQ(bot.home->GoldNumber(), 4);
    EXPECT_EQ(bot.inventory->MaterialNumber(), 0);
    EXPECT_TRUE(bot.character->CanDetect);
}

// Two bots chasing opponents out of reach add their frame times to the one chase timer, so
// together they give up in about half the time one would.
TEST_F(CharacterStatesTest, ChasingBotsShareOneChaseTimer) {
    // Returns the seconds until the first bot lets go of its prey. Bots and prey stand 60 units
    // apart, too far to be caught in that time.
    auto chase = [&](int bots) {
        std::vector<Body> chasers;
        std::vector<Transform*> prey;
        for (int i = 0; i < bots; ++i) {
            chasers.push_back(
                MakeCharacter(CharacterType::AI, Vector3(-20.0f + 10.0f * static_cast<float>(i), 0, -30), 1 + i));
            GameObject* runner = scene->CreateObject("Prey");
            runner->SetLayer(Layers::Character);
            runner->transform()->SetPosition(Vector3(-20.0f + 10.0f * static_cast<float>(i), 0, 30));
            prey.push_back(runner->transform());
        }
        for (int i = 0; i < bots; ++i) {
            chasers[static_cast<size_t>(i)].character->OnGameStart();
            chasers[static_cast<size_t>(i)].detect->SetTarget(prey[static_cast<size_t>(i)]);
            chasers[static_cast<size_t>(i)].character->ChangeState(Move::instance());
        }
        int frames = 0;
        // The cap ends a chase that nobody gives up after 400 / 60, about 6.7 s. The frame that
        // breaks the loop is not counted, an error of 1/60 s that the 0.1 s tolerance covers.
        for (; frames < 400; ++frames) {
            Step();
            bool allChasing = true;
            for (int i = 0; i < bots; ++i) {
                allChasing =
                    allChasing && chasers[static_cast<size_t>(i)].detect->Target() == prey[static_cast<size_t>(i)];
            }
            if (!allChasing) break;
        }
        // The stepper must forget these bots, or they would go on running in the next chase and
        // could add their time to the shared timer.
        for (Body& b : chasers) Stepper()->characters.clear(), b.root->SetActive(false);
        return frames / 60.0f;
    };
    const float alone = chase(1);
    // The second chase has to start from zero, whatever the first one left on the timer.
    Move::instance()->ResetTargettingTime();
    const float together = chase(2);
    EXPECT_NEAR(alone, Move::GiveUpChaseSeconds, 0.1f);
    EXPECT_NEAR(together, Move::GiveUpChaseSeconds / 2.0f, 0.1f);
}

TEST_F(CharacterStatesTest, ThePlayerStandsWhileTheStickRestsAndWalksOnTheSmallestDeflection) {
    MakeStick();
    Body player = MakeCharacter(CharacterType::Player);
    player.character->OnGameStart();
    Step(120);
    EXPECT_EQ(player.character->GetState(), CharacterState::Idle);
    SetStick(0.0f, 0.001f);
    // SetStick already steps one frame, so the state has two frames to follow the new axis values.
    Step();
    EXPECT_EQ(player.character->GetState(), CharacterState::Move);
    SetStick(0.0f, 0.0f);
    Step();
    EXPECT_EQ(player.character->GetState(), CharacterState::Idle);
    // The other axis with a negative sign: the size of the deflection counts, not its direction.
    SetStick(-0.001f, 0.0f);
    Step();
    EXPECT_EQ(player.character->GetState(), CharacterState::Move);
}

TEST_F(CharacterStatesTest, AfterTimeUpThePlayerCannotStandStillUntilHome) {
    MakeStick();
    Body player = MakeCharacter(CharacterType::Player, Vector3(0, 0, -10));
    player.character->OnGameStart();
    player.Root()->SetPosition(Vector3(0, 0, 0));
    player.character->OnGameEnd();
    // Idle is forced while the stick rests, which would normally keep the player standing; after
    // the end of the match one step must lead back to Move.
    player.character->ChangeState(Idle::instance());
    Step();
    EXPECT_EQ(player.character->GetState(), CharacterState::Move);
    StepSeconds(3.0f);
    EXPECT_TRUE(player.character->IsGoalHome);
    // The walk starts 10 units from home, so at least 8.5 of them must be covered within the 3
    // seconds, without any stick input.
    EXPECT_LT(Math::Distance(player.Root()->Position(), Vector3(0, 0, -10)), 1.5f);
}

}  // namespace
