/*
 * Measures attacks and stuns against the clock, in frames of 1/60 s: when the hit window opens,
 * how long the cool-down and a stun last, what a stunned character drops and when it can be struck
 * again. A typical test fixes the random draw, starts an attack or a stun, and then steps to just
 * before and just after the expected moment. Whether a character can be struck is read from its
 * layer, which is StunCharacter during the stun and the invincibility after it. Attacks are
 * refused before OnGameStart, so it comes first in nearly every test.
 */
#include <gtest/gtest.h>

#include "CharactersFixture.h"
#include "characters/Attack.h"
#include "characters/Idle.h"
#include "characters/Stun.h"

namespace {

class CombatTest : public CharactersFixture {
protected:
    // Seeds the generator so that the next attack draws the given animation.
    static void NextAttackAnimation(int wanted) {
        // Tries seeds until the first draw gives the wanted animation, then seeds again because
        // the trial itself used up that draw. The attack must therefore make the next draw from
        // the generator, so call this directly before starting it. A value that the range cannot
        // produce would loop forever.
        for (uint64_t seed = 1;; ++seed) {
            Random::InitState(seed);
            if (Random::Range(0, 2) == wanted) {
                Random::InitState(seed);
                return;
            }
        }
    }
    static bool OnStunLayer(const Body& b) { return b.root->Layer() == Layers::StunCharacter; }
    // Rounds to the nearest frame, since float products can fall just short of a whole number:
    // 0.75f - 0.6f gives slightly less than 9 frames, and plain truncation would make that 8.
    static int Frames(float seconds) { return static_cast<int>(seconds * 60.0f + 0.5f); }
};

struct AttackTiming {
    int animation;
    float windup;  // until the hit window opens
    float total;   // in the Attack state
};

class PlayerAttackTimingTest : public CombatTest, public ::testing::WithParamInterface<AttackTiming> {};

TEST_P(PlayerAttackTimingTest, TheHitWindowOpensAndClosesOnTimeAndTheCharacterStandsUpAfter) {
    const AttackTiming& t = GetParam();
    Body player = MakeCharacter(CharacterType::Player);
    player.character->OnGameStart();
    NextAttackAnimation(t.animation);
    player.character->ChangeAttack();
    EXPECT_EQ(player.character->GetState(), CharacterState::Attack);
    EXPECT_EQ(player.character->AttackNumber, t.animation);
    EXPECT_FALSE(player.character->CanAttack());
    EXPECT_TRUE(player.animator->GetTrigger(t.animation == 0 ? "Attack0" : "Attack1"));

    // Each boundary is checked from both sides. Animation 0 opens its window after 0.42 s, or 25
    // frames: at frame 23 the collider is still off, at frame 26 it is on.
    Step(Frames(t.windup) - 2);
    EXPECT_FALSE(player.hitBox->IsColliderOn());
    Step(3);
    EXPECT_TRUE(player.hitBox->IsColliderOn());
    Step(Frames(MyCharacter::PlayerHitWindowSeconds) - 2);
    EXPECT_TRUE(player.hitBox->IsColliderOn());
    Step(3);
    EXPECT_FALSE(player.hitBox->IsColliderOn());

    // By now the wind-up, the window and 2 more frames have passed, so this step ends one frame
    // before the total. For animation 0 that is frame 51 of 52, and the next 3 frames reach 54.
    Step(Frames(t.total) - Frames(t.windup) - Frames(MyCharacter::PlayerHitWindowSeconds) - 3);
    EXPECT_EQ(player.character->GetState(), CharacterState::Attack);
    Step(3);
    EXPECT_EQ(player.character->GetState(), CharacterState::Idle);
    // An attack ends without any invincibility: the character was never struck.
    EXPECT_FALSE(player.character->IsCoroutineRunning("WaitInvincible"));
    EXPECT_FALSE(OnStunLayer(player));
}

INSTANTIATE_TEST_SUITE_P(Animations, PlayerAttackTimingTest,
                         ::testing::Values(AttackTiming{0, 0.42f, 0.87f}, AttackTiming{1, 0.22f, 0.92f}));

TEST_F(CombatTest, TheCoolDownIgnoresTapsUntilItHasPassed) {
    MakeStick();
    Body player = MakeCharacter(CharacterType::Player);
    int attacks = 0;
    struct Counter {
        int* n;
        void On() { ++*n; }
    } counter{&attacks};
    Subscription listening = player.character->AttackEvent.Subscribe(&counter, &Counter::On);
    player.character->OnGameStart();

    // A release of the stick is the player's strike.
    stick->TouchInputEvent.Invoke();
    EXPECT_EQ(attacks, 1);
    Step(10);
    // This tap comes 10 frames into the cool-down and must not restart it. A restarted count would
    // end at about 5.77 s, after the successful attack below.
    player.character->ChangeAttack();
    EXPECT_EQ(attacks, 1);
    // The cool-down counts 5.6 s from the tap.
    StepSeconds(5.3f);
    player.character->ChangeAttack();
    EXPECT_EQ(attacks, 1);
    // 0.17 + 5.3 s was still inside the 5.6 s cool-down; another 0.2 s brings the time to about
    // 5.67 s, just past it.
    StepSeconds(0.2f);
    EXPECT_TRUE(player.character->CanAttack());
    player.character->ChangeAttack();
    EXPECT_EQ(attacks, 2);
}

TEST_F(CombatTest, NoAttackWhileStunnedOrOutsideTheMatch) {
    Body player = MakeCharacter(CharacterType::Player);
    player.character->ChangeAttack();
    EXPECT_NE(player.character->GetState(), CharacterState::Attack);
    player.character->OnGameStart();
    player.character->PlayStun(Vector3(0, 0, 5));
    player.character->ChangeAttack();
    EXPECT_EQ(player.character->GetState(), CharacterState::Stun);
    // The refused attack has not used up the cool-down: it was the stun that blocked it.
    EXPECT_TRUE(player.character->CanAttack());
    player.character->OnGameEnd();
    player.character->ChangeAttack();
    // The end of the match takes the player out of the stun and into Move, and a strike no longer
    // interrupts that.
    EXPECT_EQ(player.character->GetState(), CharacterState::Move);
}

struct DropCase {
    int carried;
    int kept;
};

class StunDropTest : public CombatTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(StunDropTest, AStunnedCharacterKeepsTheSmallerHalf) {
    const DropCase& c = GetParam();
    Body bot = MakeCharacter(CharacterType::AI);
    bot.character->OnGameStart();
    // Splits the load over two kinds, for example 5 into 3 wood and 2 iron, so that the count of
    // each kind must stay in step with the stack when pieces are dropped.
    Carry(bot, MaterialKind::Wood, c.carried - c.carried / 2);
    Carry(bot, MaterialKind::Iron, c.carried / 2);
    int drops = 0;
    struct Counter {
        int* n;
        void On(int) { ++*n; }
    } counter{&drops};
    Subscription listening2 = bot.character->Drop.Subscribe(&counter, &Counter::On);
    // Only the growth of the field is compared, so pieces already lying there do not matter.
    const size_t onField = field->Materials().size();

    bot.character->PlayStun(Vector3(0, 0, 3));
    EXPECT_EQ(bot.inventory->MaterialNumber(), c.kept);
    EXPECT_TRUE(StackMatchesCounts(*bot.inventory));
    EXPECT_EQ(field->Materials().size() - onField, static_cast<size_t>(c.carried - c.kept));
    // Drop is raised once per stun, not once per piece, and not at all for an empty stack.
    EXPECT_EQ(drops, c.carried > 0 ? 1 : 0);
    // Each piece still carried costs 5% of the speed, so 2 kept out of 5 leave 90%. The speed must
    // follow the reduced load at once.
    EXPECT_FLOAT_EQ(bot.move->CurrentSpeed(), bot.character->MoveSpeed() * (1.0f - 0.05f * static_cast<float>(c.kept)));
}

INSTANTIATE_TEST_SUITE_P(Loads, StunDropTest,
                         ::testing::Values(DropCase{0, 0}, DropCase{1, 0}, DropCase{3, 1}, DropCase{4, 2},
                                           DropCase{5, 2}));

TEST_F(CombatTest, AStunLastsItsTimeThenInvincibilityFollows) {
    Body bot = MakeCharacter(CharacterType::AI);
    bot.character->OnGameStart();
    bot.character->PlayStun(Vector3(0, 0, 3));
    EXPECT_TRUE(OnStunLayer(bot));
    EXPECT_EQ(bot.character->GetState(), CharacterState::Stun);
    EXPECT_TRUE(bot.animator->GetBool("Die"));
    EXPECT_EQ(pools->ParticlePool(ParticleKind::Hit)->usedList.size(), 1u);

    const float stun = MyCharacter::StunBaseSeconds + bot.character->StunTime();
    Step(Frames(stun) - 2);
    EXPECT_EQ(bot.character->GetState(), CharacterState::Stun);
    // Up again (a bot leaves Idle for Move in the same step).
    Step(3);
    EXPECT_NE(bot.character->GetState(), CharacterState::Stun);
    EXPECT_TRUE(OnStunLayer(bot));
    // One frame of the invincibility has already passed, so this ends 2 frames before its end and
    // the next step goes 1 frame beyond it.
    Step(Frames(bot.character->InvincibilityTime()) - 3);
    EXPECT_TRUE(OnStunLayer(bot));
    Step(3);
    EXPECT_FALSE(OnStunLayer(bot));
}

TEST_F(CombatTest, AStunInTheHitWindowClosesItAndCancelsTheAttack) {
    Body player = MakeCharacter(CharacterType::Player);
    player.character->OnGameStart();
    NextAttackAnimation(0);
    player.character->ChangeAttack();
    // 30 frames, 5 after the window opens at frame 25, so the stun meets an active collider.
    Step(Frames(0.5f));
    ASSERT_TRUE(player.hitBox->IsColliderOn());
    player.character->PlayStun(Vector3(0, 0, 3));
    EXPECT_FALSE(player.hitBox->IsColliderOn());
    // The attack would have ended at 0.87 s; the stun holds on.
    Step(Frames(1.0f));
    EXPECT_EQ(player.character->GetState(), CharacterState::Stun);
    EXPECT_FALSE(player.hitBox->IsColliderOn());
}

// A stun shortly after an attack stays untouchable for all of its length: no sequence left over
// from the attack puts the character back where it can be struck.
TEST_F(CombatTest, AStunRightAfterAnAttackIsNotCutShortByTheAttack) {
    Body player = MakeCharacter(CharacterType::Player);
    player.character->OnGameStart();
    NextAttackAnimation(0);
    player.character->ChangeAttack();
    Step(Frames(0.87f) + 2);
    ASSERT_EQ(player.character->GetState(), CharacterState::Idle);
    Step(Frames(0.1f));
    player.character->PlayStun(Vector3(0, 0, 3));
    for (int frame = 0; frame < Frames(1.9f); ++frame) {
        // The layer is checked on every frame because a short return to the normal layer would not
        // show in a single check at the end.
        Step();
        ASSERT_TRUE(OnStunLayer(player)) << "frame " << frame;
    }
}

// A strike aimed before the stun lands during the invincibility that follows it: the second
// stun is as untouchable as the first.
TEST_F(CombatTest, ASecondStunDuringInvincibilityStaysUntouchable) {
    Body bot = MakeCharacter(CharacterType::AI);
    bot.character->OnGameStart();
    bot.character->PlayStun(Vector3(0, 0, 3));
    // 120 frames, enough for the first stun to end but not its invincibility. Any timer left from
    // the first stun would run out during the second one and make the bot vulnerable too early.
    Step(Frames(1.95f) + 3);
    ASSERT_NE(bot.character->GetState(), CharacterState::Stun);
    bot.character->PlayStun(Vector3(0, 0, 3));
    for (int frame = 0; frame < Frames(1.9f); ++frame) {
        Step();
        ASSERT_TRUE(OnStunLayer(bot)) << "frame " << frame;
    }
    // 150 frames, or 2.5 s, after the second stun both it and its invincibility must be over.
    Step(Frames(0.6f));
    EXPECT_FALSE(OnStunLayer(bot));
}

// The hit box stuns the character in front on the next physics step; the struck model turns to
// face the attacker.
TEST_F(CombatTest, TheHitBoxStunsWhoItTouchesAndTheStruckFaceTheAttacker) {
    Body player = MakeCharacter(CharacterType::Player, Vector3(0, 0, 0));
    Body bot = MakeCharacter(CharacterType::AI, Vector3(0, 0, 1.5f));
    // Stands inside the hit box as well, which covers x from -0.6 to 0.6 and z from 0.6 to 1.8.
    // Only the layer set below keeps it from being stunned.
    Body spared = MakeCharacter(CharacterType::AI, Vector3(0.4f, 0, 1.2f), 2);
    for (Body* b : {&player, &bot, &spared}) b->character->OnGameStart();
    spared.root->SetLayer(Layers::StunCharacter);
    struct Positions {
        Vector3 at{0};
        void On(Vector3 p) { at = p; }
    } positions;
    Subscription listening3 = bot.character->StunPositionEvent.Subscribe(&positions, &Positions::On);

    // Opens the hit box directly, without an attack, so that no wind-up or animation affects the
    // result.
    player.hitBox->ActiveCollider(true);
    Step(2);
    EXPECT_EQ(bot.character->GetState(), CharacterState::Stun);
    EXPECT_NE(spared.character->GetState(), CharacterState::Stun);
    EXPECT_NE(player.character->GetState(), CharacterState::Stun);
    EXPECT_TRUE(Math::Approximately(positions.at, player.Root()->Position()));
    const Vector3 towardsAttacker = Math::Normalized(player.Root()->Position() - bot.Root()->Position());
    // A dot product above 0.99 allows about 8 degrees between the model's forward direction and
    // the attacker.
    EXPECT_GT(glm::dot(bot.model->transform()->Forward(), towardsAttacker), 0.99f);
}

// A bot's strike needs no hit box: its detector lands it on the chosen opponent.
TEST_F(CombatTest, ABotStrikesItsTargetAfterTheWindUp) {
    Body attacker = MakeCharacter(CharacterType::AI, Vector3(0, 0, 0));
    Body victim = MakeCharacter(CharacterType::AI, Vector3(1.5f, 0, 0), 2);
    for (Body* b : {&attacker, &victim}) b->character->OnGameStart();
    // The target has to be set before Attack is entered, because a bot without one does not start
    // a strike.
    attacker.detect->SetTarget(victim.Root());
    NextAttackAnimation(1);
    attacker.character->ChangeState(Attack::instance());
    EXPECT_FALSE(attacker.character->CanAttack());
    // The first strike's wind-up follows the animation of the one before: none, so 0.54 s.
    Step(Frames(0.5f));
    EXPECT_NE(victim.character->GetState(), CharacterState::Stun);
    Step(Frames(0.1f));
    EXPECT_EQ(victim.character->GetState(), CharacterState::Stun);
    // The second attack animation keeps the bot in Attack for 0.75 s.
    Step(Frames(0.75f - 0.6f) - 2);
    EXPECT_EQ(attacker.character->GetState(), CharacterState::Attack);
    Step(4);
    EXPECT_NE(attacker.character->GetState(), CharacterState::Attack);
    // About 0.78 s have already passed, so this stops roughly 0.2 s before the cool-down ends, and
    // the following 0.3 s go just past it.
    StepSeconds(attacker.character->AttackCoolTime() + MyCharacter::AIAttackCoolExtraSeconds - 1.0f);
    EXPECT_FALSE(attacker.character->CanAttack());
    StepSeconds(0.3f);
    EXPECT_TRUE(attacker.character->CanAttack());
}

}  // namespace
