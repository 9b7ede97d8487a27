/*
 * Checks how a character's movement turns a path step or the stick into motion, speed and facing,
 * and which callbacks it raises when the step is zero. NavFixture supplies the bots; the tests
 * call Excute() by hand and fire the character's events in place of a running match. Excute()
 * works with the frame time of the last Step(), so SetUp takes one step before a test begins.
 * Tests with a stick swap in a scripted input source, which is global and has to be put back
 * afterwards.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "NavFixture.h"
#include "navigation/VirtualJoystick.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/time/Time.h"

namespace {

// Writes down which of the movement's rest callbacks ran, in order.
struct RestRecorder {
    std::string log;
    void OnArriveHome() { log += "ArriveHome;"; }
    void OnResult(bool victory) { log += victory ? "Result(true);" : "Result(false);"; }
    void OnStop() { log += "Stop;"; }
    std::array<Subscription, 3> listening;
    // The subscriptions hold this recorder's address, so it must stay where it is while it
    // listens.
    void Listen(Movement* move) {
        listening[0] = move->ArriveHome.Subscribe(this, &RestRecorder::OnArriveHome);
        listening[1] = move->ResultEvent.Subscribe(this, &RestRecorder::OnResult);
        listening[2] = move->Stop.Subscribe(this, &RestRecorder::OnStop);
    }
};

class MovementTest : public NavFixture {
protected:
    void SetUp() override {
        NavFixture::SetUp();
        // One frame so that the clock reports a frame time.
        Step();
    }
    float Dt() const { return Time::DeltaTime(); }
};

TEST_F(MovementTest, EachCarriedItemCostsAShareOfTheBaseSpeedAndTheSpeedNeverReverses) {
    Bot bot = MakeBot(Vector3(0));
    EXPECT_FLOAT_EQ(bot.move->CurrentSpeed(), 8.0f);

    struct Case {
        int carried;
        float speed;
        float factor;
    };
    // The speed is 8 x (1 - 0.05 x carried), so 19 pieces leave 0.4. From 20 on the factor stays
    // at 0 and the speed at 0.001 instead of turning negative. The event passes the whole number
    // carried, not an increase, which is why the last case is back at 8 directly after 40.
    const Case cases[] = {{1, 7.6f, 0.95f},   {5, 6.0f, 0.75f},   {10, 4.0f, 0.5f},   {19, 0.4f, 0.05f},
                          {20, 0.001f, 0.0f}, {21, 0.001f, 0.0f}, {40, 0.001f, 0.0f}, {0, 8.0f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.carried);
        bot.character->Pick.Invoke(c.carried);
        EXPECT_NEAR(bot.move->CurrentSpeed(), c.speed, 1e-5f);
        EXPECT_NEAR(bot.move->OffsetSpeed(), c.factor, 1e-5f);
    }
    // A stun keeps half, a delivery empties the stack.
    bot.character->Pick.Invoke(5);
    bot.character->Drop.Invoke(2);
    // Two pieces are left, so 8 x (1 - 0.05 x 2) = 7.2.
    EXPECT_NEAR(bot.move->CurrentSpeed(), 7.2f, 1e-5f);
    bot.character->Empty.Invoke(0);
    EXPECT_FLOAT_EQ(bot.move->CurrentSpeed(), 8.0f);
}

TEST_F(MovementTest, AnOverloadedBotStillCrawlsTowardsItsTarget) {
    Bot bot = MakeBot(Vector3(0));
    bot.pathfinder->SetNewDestination(MakePoint(Vector3(10, 0, 0)));
    bot.character->Pick.Invoke(25);
    bot.move->Excute();
    const float x = bot.Root()->Position().x;
    EXPECT_GT(x, 0.0f);
    EXPECT_NEAR(x, 0.001f * Dt(), 1e-6f);
}

TEST_F(MovementTest, OnAPathTheBotRunsAtItsCurrentSpeedAndTurnsItsModelGradually) {
    Bot bot = MakeBot(Vector3(0), nullptr, Vector3(0, 0, 1));
    bot.pathfinder->SetNewDestination(MakePoint(Vector3(10, 0, 0)));
    bot.move->Excute();
    EXPECT_NEAR(bot.Root()->Position().x, 8.0f * Dt(), 1e-4f);
    // On a path MoveVector is the bare direction of length 1; with a stick it is the step of the
    // frame, speed and frame time included.
    EXPECT_EQ(bot.move->MoveVector, Vector3(1, 0, 0));
    // The model closes 5 x frame time of the remaining quarter turn; the root never turns.
    EXPECT_NEAR(Math::Angle(bot.model->Forward(), Vector3(0, 0, 1)), 90.0f * 5.0f * Dt(), 0.05f);
    EXPECT_NEAR(Math::Angle(bot.Root()->Forward(), Vector3(0, 0, 1)), 0.0f, 1e-3f);
    // Each call closes a fixed share of what remains, so the turn slows down as it goes: with a
    // frame of 1/60 s the first call turns 7.5 degrees, and getting under 1 degree takes about 52
    // calls.
    for (int i = 0; i < 120; ++i) bot.move->Excute();
    EXPECT_NEAR(Math::Angle(bot.model->Forward(), Vector3(1, 0, 0)), 0.0f, 1.0f);
}

TEST_F(MovementTest, TheModelFacesTheAttackerOfAStunAndTheTargetOfAnAttackAtOnce) {
    Bot bot = MakeBot(Vector3(0), nullptr, Vector3(0, 0, 1));
    // Both events turn the model inside their handlers, without an Excute() and without the
    // gradual turn.
    bot.character->StunPositionEvent.Invoke(Vector3(0, 0, -5));
    EXPECT_NEAR(Math::Angle(bot.model->Forward(), Vector3(0, 0, -1)), 0.0f, 0.01f);

    bot.pathfinder->Target = MakePoint(Vector3(5, 0, 0));
    bot.character->AttackEvent.Invoke();
    EXPECT_NEAR(Math::Angle(bot.model->Forward(), Vector3(1, 0, 0)), 0.0f, 0.01f);
}

struct RestCase {
    const char* name;
    // The stick, not the character type, separates the player's cases from the bots' here: the
    // test builds them with the same default type.
    bool stick;
    bool gameEnd;
    bool victoryZone;
    const char* expected;
};

class MovementRestTest : public MovementTest, public ::testing::WithParamInterface<RestCase> {};

// A zero path step is "at rest"; what that means depends on who walks and when.
TEST_P(MovementRestTest, ComingToRestRaisesTheRightCallbacks) {
    const RestCase& c = GetParam();
    auto input = std::make_shared<ScriptedInput>();
    Input::Use(input);
    // The scripted input has been given no axis values, so a stick yields a zero step too, just
    // like a bot without a destination.
    VirtualJoystick* stick = c.stick ? scene->CreateObject("Stick")->AddComponent<VirtualJoystick>() : nullptr;
    Bot bot = MakeBot(Vector3(0), stick);
    RestRecorder recorder;
    recorder.Listen(bot.move);
    bot.character->IsGameEnd = c.gameEnd;
    bot.character->IsGoVictoryZone = c.victoryZone;

    bot.move->Excute();
    EXPECT_EQ(recorder.log, c.expected);
    EXPECT_EQ(bot.move->MoveVector, Vector3(0.0f));
    Input::Reset();
}

// After the match Stop follows ArriveHome or Result, so a listener to both sees them in that
// order. In the victory zone Result replaces ArriveHome, and a character with a stick gets no Stop
// there.
INSTANTIATE_TEST_SUITE_P(Cases, MovementRestTest,
                         ::testing::Values(
                             // A bot pausing during play is not home: counting it would start the finale early.
                             RestCase{"BotDuringPlay", false, false, false, "Stop;"},
                             RestCase{"BotAfterTheMatch", false, true, false, "ArriveHome;Stop;"},
                             RestCase{"BotInTheVictoryZone", false, true, true, "Result(true);Stop;"},
                             RestCase{"PlayerAfterTheMatch", true, true, false, "ArriveHome;Stop;"},
                             RestCase{"PlayerInTheVictoryZone", true, true, true, "Result(true);"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MovementTest, WalkingAlongAPathRaisesNothing) {
    Bot bot = MakeBot(Vector3(0));
    RestRecorder recorder;
    recorder.Listen(bot.move);
    // With the match over, a step mistaken for rest would log ArriveHome and Stop, so the empty
    // log really says something about walking.
    bot.character->IsGameEnd = true;
    bot.pathfinder->SetNewDestination(MakePoint(Vector3(-10, 0, 0)));
    bot.move->Excute();
    EXPECT_EQ(recorder.log, "");
}

TEST_F(MovementTest, ASecondInitDoesNotListenTwice) {
    Bot bot = MakeBot(Vector3(0));
    // The bot comes out of MakeBot already listening, so these counts are the baseline. A second
    // Init must not add to them, or a pick-up or stun would be handled twice.
    const int pick = bot.character->Pick.Count();
    const int stun = bot.character->StunPositionEvent.Count();
    bot.move->Init(bot.character, 0, Vector3(1, 0, 0), 8.0f, bot.Root(), bot.model, bot.pathfinder, bot.detect, nullptr,
                   bot.controller);
    EXPECT_EQ(bot.character->Pick.Count(), pick);
    EXPECT_EQ(bot.character->StunPositionEvent.Count(), stun);
    bot.move->UnInit();
    EXPECT_EQ(bot.character->StunPositionEvent.Count(), stun - 1);
}

class MovementStickTest : public MovementTest {
protected:
    void SetUp() override {
        MovementTest::SetUp();
        input = std::make_shared<ScriptedInput>();
        Input::Use(input);
        stick = scene->CreateObject("Stick")->AddComponent<VirtualJoystick>();
    }
    void TearDown() override {
        Input::Reset();
        MovementTest::TearDown();
    }
    // The named axes steer when the stick itself is not held.
    void Steer(float h, float v) {
        input->SetAxis("Horizontal", h);
        input->SetAxis("Vertical", v);
        Input::Poll();
    }

    std::shared_ptr<ScriptedInput> input;
    VirtualJoystick* stick = nullptr;
};

TEST_F(MovementStickTest, ScreenRightAndUpAreWorldPlusXAndPlusZ) {
    Bot bot = MakeBot(Vector3(0), stick);
    Steer(0.6f, 0.8f);
    bot.move->Excute();
    // (0.6, 0.8) has length 1, so the character runs at its full 8 units a second.
    const Vector3 expected = Vector3(0.6f, 0, 0.8f) * 8.0f * Dt();
    EXPECT_NEAR(bot.Root()->Position().x, expected.x, 1e-4f);
    EXPECT_NEAR(bot.Root()->Position().z, expected.z, 1e-4f);
    EXPECT_NEAR(bot.move->MoveVector.x, expected.x, 1e-6f);
    EXPECT_NEAR(bot.move->MoveVector.z, expected.z, 1e-6f);
}

TEST_F(MovementStickTest, LettingGoOfTheStickClearsThePlayersLastStep) {
    Bot player = MakeBot(Vector3(0), stick, Vector3(0, 0, 1), CharacterType::Player);
    Steer(1, 0);
    player.move->Excute();
    ASSERT_NE(player.move->MoveVector, Vector3(0.0f));
    // The event alone clears the step; no Excute() runs in between.
    stick->TouchInputEvent.Invoke();
    EXPECT_EQ(player.move->MoveVector, Vector3(0.0f));
}

TEST_F(MovementTest, ThePlayerAndTheBotsSlowDownByTheirOwnTuning) {
    tuning->PlayerMoveReduceSpeed = 0.1f;
    tuning->AIMoveReduceSpeed = 0.02f;
    Bot player = MakeBot(Vector3(0), nullptr, Vector3(0, 0, 1), CharacterType::Player);
    Bot bot = MakeBot(Vector3(3, 0, 0));
    player.character->Pick.Invoke(5);
    bot.character->Pick.Invoke(5);
    // Five pieces at 0.1 each take half of 8; at 0.02 each they take a tenth, which leaves 7.2.
    EXPECT_NEAR(player.move->CurrentSpeed(), 4.0f, 1e-5f);
    EXPECT_NEAR(bot.move->CurrentSpeed(), 7.2f, 1e-5f);
}

struct BoundCase {
    const char* name;
    float x;
    bool putBack;
};

class MovementBoundTest : public MovementStickTest, public ::testing::WithParamInterface<BoundCase> {};

// 1000 is a squared distance: about 31.62 units from the world origin.
TEST_P(MovementBoundTest, BeyondThePlayAreaThePlayerIsPutBackBeforeTheStep) {
    Bot bot = MakeBot(Vector3(30, 0, 0), stick);
    // The 30 given to MakeBot is the place to return to; the root is then moved by hand to the
    // position of the case.
    bot.Root()->SetPosition(Vector3(GetParam().x, 0, 0));
    Steer(1, 0);
    bot.move->Excute();
    const float from = GetParam().putBack ? 30.0f : GetParam().x;
    // 31.7 squared is 1004.89, beyond the limit, and 31.6 squared is 998.56, within it. The check
    // comes before the step, so the inside case may end its step past the limit: with a frame of
    // 1/60 s at 31.6 + 0.133.
    EXPECT_NEAR(bot.Root()->Position().x, from + 8.0f * Dt(), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, MovementBoundTest,
                         ::testing::Values(BoundCase{"Outside", 31.7f, true}, BoundCase{"Inside", 31.6f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
