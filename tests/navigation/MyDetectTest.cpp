/*
 * Checks how a bot picks a target from what lies around it and how its strike lands on that
 * target. Decide() makes one attempt: it needs the owner's permission to detect, the check
 * interval to have passed and a clear line of sight, and its choice also goes to the path
 * follower. Materials, opponents and walls are told apart by their layers. The strike tests set
 * the target directly, fire the attack event and let time pass, since a hit comes after a wait and
 * shows as the victim moving to the stunned layer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NavFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/time/Time.h"

namespace {

class DetectTest : public NavFixture {
protected:
    void SetUp() override {
        NavFixture::SetUp();
        bot = MakeBot(Vector3(0));
        bot.character->CanDetect = true;
        // The first attempt may look once the check interval has passed since the clock started.
        StepSeconds(1.1f);
    }

    Transform* Material(const Vector3& position) {
        GameObject* obj = scene->CreateObject("Material");
        obj->SetLayer(Layers::MaterialObject);
        obj->transform()->SetPosition(position);
        obj->AddComponent<BoxCollider>(Vector3(0), Vector3(0.6f))->SetTrigger(true);
        return obj->transform();
    }
    // A bare body on a character layer, without a character component: enough to be found, but
    // with nothing on it that a strike could stun.
    Transform* Opponent(const Vector3& position, int layer = Layers::Character) {
        GameObject* obj = scene->CreateObject("Opponent");
        obj->SetLayer(layer);
        obj->transform()->SetPosition(position);
        obj->AddComponent<CharacterController>(Vector3(0, 1, 0), 0.5f, 2.0f);
        return obj->transform();
    }
    void Wall(const Vector3& position, const Vector3& size) {
        GameObject* obj = scene->CreateObject("Wall");
        obj->SetLayer(Layers::Static);
        obj->transform()->SetPosition(position);
        obj->AddComponent<BoxCollider>(Vector3(0), size);
    }
    // Lets the next attempt look again.
    void WaitForNextCheck() { StepSeconds(bot.detect->TargetCheckFrequency() + 0.05f); }

    Bot bot;
};

TEST_F(DetectTest, TheNearestMaterialIsChosenAndATieKeepsTheOneFoundFirst) {
    Transform* first = Material(Vector3(1.5f, 0.3f, 0));
    Material(Vector3(-1.5f, 0.3f, 0));
    Material(Vector3(0, 0.3f, 2.5f));
    ASSERT_TRUE(bot.detect->Decide());
    EXPECT_EQ(bot.detect->Target(), first);
    EXPECT_EQ(bot.pathfinder->Target, first) << "the path follower is sent there";
    EXPECT_EQ(bot.detect->GetCurrenTargetCharacter(), 0);
}

TEST_F(DetectTest, DuringTheAttackCoolDownOpponentsAreNeverChosen) {
    // At 100 the bot would go for opponents if it could, so the cool-down alone holds it back:
    // OnGameStart() has not been called and CanAttack() is still false. The opponent is also the
    // nearer one, at 1 against 2.5.
    tuning->AIAttackProbability = 100.0f;
    ASSERT_FALSE(bot.character->CanAttack());
    Opponent(Vector3(1, 0, 0));
    Transform* material = Material(Vector3(2.5f, 0.3f, 0));
    ASSERT_TRUE(bot.detect->Decide());
    EXPECT_EQ(bot.detect->Target(), material);
}

TEST_F(DetectTest, NothingInReachOrOnlyOneselfFindsNothing) {
    Material(Vector3(5, 0.3f, 0));
    EXPECT_FALSE(bot.detect->Decide());
    EXPECT_EQ(bot.detect->Target(), nullptr);
}

TEST_F(DetectTest, AnAttemptWithinTheCheckIntervalLooksAtNothing) {
    Transform* material = Material(Vector3(1, 0.3f, 0));
    ASSERT_TRUE(bot.detect->Decide());
    bot.character->Pick.Invoke(1);
    ASSERT_EQ(bot.detect->Target(), nullptr) << "a pick-up forgets the target";
    // A refused attempt must leave this time alone, or frequent calls would keep pushing the next
    // look away. Here 0.5 s is too early and 0.5 + 0.55 = 1.05 s is enough.
    const float checkedAt = bot.detect->LastTargetCheckTimestamp();

    StepSeconds(0.5f);
    EXPECT_FALSE(bot.detect->Decide());
    EXPECT_EQ(bot.detect->LastTargetCheckTimestamp(), checkedAt) << "no query was made";

    StepSeconds(0.55f);
    EXPECT_TRUE(bot.detect->Decide());
    EXPECT_EQ(bot.detect->Target(), material);
}

TEST_F(DetectTest, AWallInTheLineOfSightHidesTheNearestCandidate) {
    Material(Vector3(2.5f, 0.3f, 0));
    // The wall fills x from 1.1 to 1.3, between the bot at 0 and the material at 2.5.
    Wall(Vector3(1.2f, 1, 0), Vector3(0.2f, 2, 2));
    EXPECT_FALSE(bot.detect->Decide());
    EXPECT_EQ(bot.detect->Target(), nullptr);
}

TEST_F(DetectTest, AnOpponentStandingOnASolidFloorIsInSight) {
    // The floor blocks sight like any other solid; standing on it must not hide anyone. (A ray
    // ending at the opponent's feet grazes the floor's surface on many of these spots.)
    Wall(Vector3(0, -0.5f, 0), Vector3(40, 1, 40));
    tuning->AIAttackProbability = 100.0f;
    bot.character->OnGameStart();
    MyDetect::Wiring everyFrame;
    // A zero interval lets each pass of the loop look, although no time is stepped.
    everyFrame.targetCheckFrequency = 0.0f;
    bot.detect->Wire(everyFrame);
    Transform* opponent = Opponent(Vector3(0));
    for (int i = 0; i < 24; ++i) {
        SCOPED_TRACE(i);
        const float f = static_cast<float>(i);
        bot.Root()->SetPosition(Vector3(0.1f * f, 0, 0.05f * f));
        opponent->SetPosition(Vector3(3.0f - 0.02f * f, 0, 1.3f));
        // The bodies were moved by hand and no frame runs, so the physics has to take over the new
        // positions before it is queried.
        Physics::SyncTransforms();
        // Set on each pass, since Decide() finds nothing while it is false.
        bot.character->CanDetect = true;
        EXPECT_TRUE(bot.detect->Decide());
        EXPECT_EQ(bot.detect->Target(), opponent);
    }
}

TEST_F(DetectTest, WhileTheOwnerMayNotDetectTheTargetIsLocked) {
    // The target is set while writing is still allowed. After that neither a pick-up, which would
    // otherwise forget it, nor an explicit null replaces it.
    bot.detect->SetTarget(home);
    bot.character->CanDetect = false;
    Material(Vector3(1, 0.3f, 0));
    EXPECT_FALSE(bot.detect->Decide());
    bot.character->Pick.Invoke(1);
    bot.detect->SetTarget(nullptr);
    EXPECT_EQ(bot.detect->Target(), home);
    EXPECT_EQ(bot.pathfinder->Target, home) << "every write recomputes the path to the locked target";
}

struct HuntCase {
    const char* name;
    std::vector<const char*> found;  // what the sphere meets, in the order the query reports it
    const char* chosen;
};

class DetectHuntTest : public DetectTest, public ::testing::WithParamInterface<HuntCase> {};

// A hunt goes by the last candidate it looks at: a material or a stunned character there turns
// it into a walk to the nearest material, an opponent there keeps it a hunt.
TEST_P(DetectHuntTest, AHuntFollowsTheLastCandidateFound) {
    tuning->AIAttackProbability = 100.0f;
    bot.character->OnGameStart();
    ASSERT_TRUE(bot.character->CanAttack());
    std::vector<Transform*> made;
    float x = 1.0f;
    for (const char* kind : GetParam().found) {
        const std::string k = kind;
        const Vector3 at(x, 0, 0);
        // Spaced 0.5 apart in the listed order, so things made later are also farther away.
        x += 0.5f;
        if (k == "material") made.push_back(Material(at + Vector3(0, 0.3f, 0)));
        if (k == "opponent") made.push_back(Opponent(at));
        if (k == "stunned") made.push_back(Opponent(at, Layers::StunCharacter));
    }
    const bool found = bot.detect->Decide();
    const std::string chosen = GetParam().chosen;
    if (chosen == "none") {
        EXPECT_FALSE(found);
        return;
    }
    ASSERT_TRUE(found);
    const int layer = bot.detect->Target()->gameObject()->Layer();
    EXPECT_EQ(layer, chosen == "opponent" ? Layers::Character : Layers::MaterialObject);
    EXPECT_EQ(bot.detect->GetCurrenTargetCharacter(), chosen == "opponent" ? 1 : 0);
}

// In the second case the material is nearer, at 1 against 1.5, and the opponent is still chosen
// because it comes last. A lone stunned character turns the hunt into a walk to a material, and as
// there is none, nothing is found.
INSTANTIATE_TEST_SUITE_P(Orders, DetectHuntTest,
                         ::testing::Values(HuntCase{"OpponentThenMaterial", {"opponent", "material"}, "material"},
                                           HuntCase{"MaterialThenOpponent", {"material", "opponent"}, "opponent"},
                                           HuntCase{
                                               "MaterialThenStunned", {"material", "opponent", "stunned"}, "material"},
                                           HuntCase{"OnlyAStunnedOne", {"stunned"}, "none"}),
                         [](const auto& info) { return std::string(info.param.name); });

class DetectStrikeTest : public DetectTest {
protected:
    // A victim in reach, chosen as the bot's target.
    Bot Victim(const Vector3& at, bool isPlayer) {
        Bot victim = MakeBot(at);
        // The tag, not the character type, makes this victim the player, and with it the strike
        // depends on the reach at the moment it lands.
        if (isPlayer) victim.root->SetTag("Player");
        bot.detect->SetTarget(victim.Root());
        return victim;
    }
    void Strike(int animation) {
        // The number is set before the event because it decides how long the hit waits.
        bot.character->AttackNumber = animation;
        bot.character->AttackEvent.Invoke();
    }
};

TEST_F(DetectStrikeTest, ABotsStrikeLandsAfterItsWaitWhereverTheOtherBotHasGone) {
    Bot victim = Victim(Vector3(1.5f, 0, 0), false);
    Strike(0);
    StepSeconds(0.5f);
    EXPECT_EQ(victim.root->Layer(), Layers::Character) << "0.54 s before the first animation's hit";
    victim.Root()->SetPosition(Vector3(10, 0, 0));
    StepSeconds(0.1f);
    // 0.6 s have passed and the hit has landed although the victim is 10 away: for a bot the reach
    // is not checked again.
    EXPECT_EQ(victim.root->Layer(), Layers::StunCharacter);
    EXPECT_EQ(bot.detect->Target(), nullptr) << "the strike is over";
}

TEST_F(DetectStrikeTest, AfterTheSecondAnimationTheNextStrikeLandsSooner) {
    Bot victim = Victim(Vector3(1.5f, 0, 0), false);
    Strike(1);
    // 0.47 s would be too short for the first animation, whose hit comes at 0.54 s.
    StepSeconds(0.47f);
    EXPECT_EQ(victim.root->Layer(), Layers::StunCharacter);
}

TEST_F(DetectStrikeTest, ThePlayerEscapesAStrikeByBeingOutOfReachWhenItLands) {
    Bot player = Victim(Vector3(1.5f, 0, 0), true);
    Strike(0);
    player.Root()->SetPosition(Vector3(2.3f, 0, 0));
    // The strike goes by the distance the path follower last measured, so it has to be refreshed
    // after the move. This test and the next one put the limit between 4.84 and 5.29.
    bot.pathfinder->Excute();  // the chase refreshes the squared distance: 5.29
    StepSeconds(0.6f);
    EXPECT_EQ(player.root->Layer(), Layers::Character);
    // A miss ends the strike just as a hit does, and the target is given up.
    EXPECT_EQ(bot.detect->Target(), nullptr);
}

TEST_F(DetectStrikeTest, ThePlayerStillInReachIsHit) {
    Bot player = Victim(Vector3(1.5f, 0, 0), true);
    Strike(0);
    player.Root()->SetPosition(Vector3(2.2f, 0, 0));
    bot.pathfinder->Excute();  // 4.84: still within reach
    StepSeconds(0.6f);
    EXPECT_EQ(player.root->Layer(), Layers::StunCharacter);
}

TEST_F(DetectStrikeTest, AStunnedBotNeverLandsItsPendingStrike) {
    Bot victim = Victim(Vector3(1.5f, 0, 0), false);
    Strike(0);
    StepSeconds(0.3f);
    // The stun at 0.3 s drops the hit that was due at 0.54 s; by the end 0.8 s have passed.
    bot.character->StunEvent.Invoke();
    EXPECT_EQ(bot.detect->Target(), nullptr);
    StepSeconds(0.5f);
    EXPECT_EQ(victim.root->Layer(), Layers::Character);
}

TEST_F(DetectStrikeTest, AStruckTargetThatIsNoCharacterStaysTheTarget) {
    Transform* dummy = Opponent(Vector3(1.5f, 0, 0));
    bot.detect->SetTarget(dummy);
    Strike(0);
    StepSeconds(0.6f);
    // After a hit on a character the target would be empty by now; with no character to stun, it
    // is kept.
    EXPECT_EQ(bot.detect->Target(), dummy);
}

}  // namespace
