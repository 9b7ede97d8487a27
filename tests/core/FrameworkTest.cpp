/*
 * Pins down the order in which the state machine calls its states, and the default tuning values.
 * Named states write each call into a shared trace, which the tests compare as a whole, so a
 * missing, extra or swapped call shows up. The tuning test simply lists every default.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameDataEditor.h"
#include "core/StateMachine.h"

namespace {

struct Owner;
// Shared by all states, so each test clears it before it begins.
std::vector<std::string> g_trace;

struct Owner {
    StateMachine<Owner> machine{this};
};

struct Named : State<Owner> {
    explicit Named(std::string n) : name(std::move(n)) {}
    std::string name;
    State<Owner>* seenPrevious = nullptr;
    void Enter(Owner*) override { g_trace.push_back(name + ".Enter"); }
    void Excute(Owner*) override { g_trace.push_back(name + ".Excute"); }
    void Exit(Owner* o) override {
        // Read during Exit, when the state being left is already recorded as the previous one;
        // that is why a sees itself here.
        seenPrevious = o->machine.GetPrevState();
        g_trace.push_back(name + ".Exit");
    }
};

TEST(StateMachine, FreshMachineChangesWithEnterOnlyAndUpdatesNothing) {
    g_trace.clear();
    Owner o;
    Named a("a");
    o.machine.Update();
    EXPECT_TRUE(g_trace.empty());
    o.machine.ChangeState(&a);
    EXPECT_EQ(g_trace, std::vector<std::string>{"a.Enter"});
    EXPECT_EQ(o.machine.GetPrevState(), nullptr);
}

TEST(StateMachine, ChangeRecordsPreviousBeforeExitAndReentersTheSameState) {
    g_trace.clear();
    Owner o;
    Named a("a"), b("b");
    o.machine.ChangeState(&a);
    o.machine.ChangeState(&b);
    EXPECT_EQ(a.seenPrevious, &a);
    EXPECT_EQ(o.machine.GetCurrentState(), &b);
    // Changing to the state that is already current is not skipped: it exits and enters again,
    // which makes b its own previous state.
    o.machine.ChangeState(&b);
    o.machine.Update();
    EXPECT_EQ(g_trace, (std::vector<std::string>{"a.Enter", "a.Exit", "b.Enter", "b.Exit", "b.Enter", "b.Excute"}));
    // SetCurrentState enters without leaving and keeps the previous state.
    g_trace.clear();
    o.machine.SetCurrentState(&a);
    EXPECT_EQ(g_trace, std::vector<std::string>{"a.Enter"});
    EXPECT_EQ(o.machine.GetPrevState(), &b);
}

// Other tests count on these numbers, for example 60 s of play or a speed of 8 less 5 % per piece,
// so a changed default usually needs changes there too.
TEST(GameDataEditor, DefaultsAreTheTunedValues) {
    GameDataEditor d;
    EXPECT_FLOAT_EQ(d.GameTime, 60.0f);
    EXPECT_EQ(d.SectionMaterialNumber, 10);
    EXPECT_EQ(d.RespawnTimer, 2);
    EXPECT_EQ(d.RespawnNumber, 2);
    EXPECT_EQ(d.RespawnCoinTimer, 2);
    EXPECT_EQ(d.RespawnCoinNumber, 1);
    EXPECT_EQ(d.CharacterNumber, 8);
    EXPECT_FLOAT_EQ(d.PlayerMoveSpeed, 8.0f);
    EXPECT_FLOAT_EQ(d.PlayerMoveReduceSpeed, 0.05f);
    EXPECT_FLOAT_EQ(d.PlayerStunTime, 1.0f);
    EXPECT_FLOAT_EQ(d.PlayerInvincibilityTime, 0.5f);
    EXPECT_FLOAT_EQ(d.PlayerAttackCoolTime, 5.0f);
    EXPECT_FLOAT_EQ(d.AIMoveSpeed, 8.0f);
    EXPECT_FLOAT_EQ(d.AIMoveReduceSpeed, 0.05f);
    EXPECT_FLOAT_EQ(d.AIStunTime, 1.0f);
    EXPECT_FLOAT_EQ(d.AIInvincibilityTime, 0.5f);
    EXPECT_FLOAT_EQ(d.AIAttackCoolTime, 5.0f);
    EXPECT_FLOAT_EQ(d.AIAttackProbability, 30.0f);
    EXPECT_EQ(d.BuildNumber, 10);
    EXPECT_FLOAT_EQ(d.MissileTime, 1.5f);
    EXPECT_FLOAT_EQ(d.MissileIntervalTime, 0.5f);
    EXPECT_TRUE(d.Position.empty());
    EXPECT_TRUE(d.Angle.empty());
    EXPECT_EQ(d.CoinAward1, 10);
    EXPECT_EQ(d.CoinAward2, 9);
    EXPECT_EQ(d.CoinAward3, 8);
    EXPECT_EQ(d.CoinNumber, 10);
}

}  // namespace
