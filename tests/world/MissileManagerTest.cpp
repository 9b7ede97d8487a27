/*
 * Runs salvos of eight missiles and checks their order, their timing and their return to the start
 * state. Launch draws a drop order, readable through SelectIndex, and the missiles then fall one
 * after another as frames are stepped. OnGameStart puts everything back and must also cancel a
 * salvo that is still under way.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/GameDataEditor.h"
#include "support/EngineFixture.h"
#include "world/WorldTestAccess.h"

namespace {

constexpr float FrameSeconds = 1.0f / 60.0f;

class MissileManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene->CreateObject("tuning")->AddComponent<GameDataEditor>();
        missiles = WorldTestAccess::MakeMissiles(*scene, 8);
        missiles->Init(nullptr);
    }

    // The state every match starts from. The smoke counts as playing although the missile is
    // hidden, and the mesh is on, so that showing the object is enough to make both visible.
    void ExpectReset() const {
        for (Missile* m : missiles->Missiles()) {
            const Transform* t = m->transform();
            EXPECT_FALSE(m->gameObject()->ActiveSelf());
            EXPECT_FLOAT_EQ(t->LocalPosition().y, 0.0f);
            EXPECT_TRUE(WorldTestAccess::Renderer(*m)->Enabled());
            EXPECT_FALSE(m->IsSolid());
            EXPECT_TRUE(WorldTestAccess::Smoke(*m)->IsPlaying());
        }
    }

    MissileManager* missiles = nullptr;
};

TEST_F(MissileManagerTest, MissilesStartHiddenAtHeightZeroWithMeshesOnAndCollidersOff) {
    EXPECT_EQ(missiles->Length(), 8);
    ExpectReset();
}

TEST_F(MissileManagerTest, EveryMissileFallsOnceInAnOrderThatChangesFromMatchToMatch) {
    std::set<std::vector<int>> orders;
    for (int match = 0; match < 3; ++match) {
        missiles->OnGameStart();
        ASSERT_EQ(missiles->Launch(), 8);
        // Copied, because the next Launch draws a new order. Sorting a second copy shows that each
        // index from 0 to 7 occurs exactly once, with no missile left out or dropped twice.
        std::vector<int> order = missiles->SelectIndex();
        std::vector<int> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
        orders.insert(order);
        // The last missile is done about 5.1 s after launch, so 6 s lets all of them reach their
        // resting height of -12.
        StepSeconds(6.0f);
        for (Missile* m : missiles->Missiles()) EXPECT_FLOAT_EQ(m->transform()->LocalPosition().y, -12.0f);
    }
    // Asks for two different orders among three matches, so one chance repeat would not fail the
    // test.
    EXPECT_GT(orders.size(), 1u);
}

TEST_F(MissileManagerTest, EachMissileExplodesJustBeforeItLandsAndIsSolidForOneFrameJustAfter) {
    missiles->Launch();
    const std::vector<int> order = missiles->SelectIndex();
    const auto& all = missiles->Missiles();
    // A time of -1 means not seen yet, so the loop keeps just the first frame of each event. The
    // explosion is recognised by the mesh being switched off.
    std::vector<float> exploded(8, -1), landed(8, -1), solidFrom(8, -1);
    std::vector<int> solidFrames(8, 0);
    float start = Time::Elapsed();
    for (int frame = 0; frame < 7 * 60; ++frame) {
        Step();
        float t = Time::Elapsed() - start;
        for (size_t i = 0; i < 8; ++i) {
            Missile* m = all[i];
            if (exploded[i] < 0 && !WorldTestAccess::Renderer(*m)->Enabled()) exploded[i] = t;
            if (landed[i] < 0 && m->transform()->LocalPosition().y <= -12.0f + 1e-4f) landed[i] = t;
            if (m->IsSolid()) {
                if (solidFrom[i] < 0) solidFrom[i] = t;
                ++solidFrames[i];
            }
        }
    }
    const float fall = missiles->FallTime(), interval = missiles->IntervalTime();
    for (size_t k = 0; k < 8; ++k) {
        // Position k in the drop order is turned into the missile's own index. The first lands
        // after the fall time and each later one an interval after the one before.
        size_t i = static_cast<size_t>(order[k]);
        float lands = fall + interval * static_cast<float>(k);
        EXPECT_NEAR(landed[i], lands, 1.5f * FrameSeconds) << "missile " << k << " of the drop order";
        // The tolerance is one and a half frames, 0.025 s. The explosion leads the landing by
        // three frames and the solid frame follows it by six, so the three events cannot be
        // mistaken for one another.
        EXPECT_NEAR(exploded[i], lands - 0.05f, 1.5f * FrameSeconds) << "missile " << k;
        EXPECT_NEAR(solidFrom[i], lands + 0.1f, 1.5f * FrameSeconds) << "missile " << k;
        EXPECT_EQ(solidFrames[i], 1) << "missile " << k;
        EXPECT_FALSE(WorldTestAccess::Smoke(*all[i])->IsPlaying());
    }
    // The last of eight is solid at 5.1 s with the defaults.
    EXPECT_NEAR(solidFrom[static_cast<size_t>(order[7])], 5.1f, 1.5f * FrameSeconds);
}

TEST_F(MissileManagerTest, ANewMatchPutsEveryMissileBack) {
    missiles->Launch();
    // Some missiles have not finished by 2 s. The 6 s run after the reset outlasts a full salvo,
    // so a delayed step that was not cancelled would move or change a missile before the second
    // check.
    StepSeconds(2.0f);  // mid-salvo
    missiles->OnGameStart();
    ExpectReset();
    StepSeconds(6.0f);
    // Nothing of the cut-off salvo goes on.
    ExpectReset();
}

TEST_F(MissileManagerTest, AnEmptySalvoLaunchesNothing) {
    MissileManager* none = WorldTestAccess::MakeMissiles(*scene, 0);
    none->Init(nullptr);
    EXPECT_EQ(none->Launch(), 0);
    // Steps on for a second so that anything an empty launch might have scheduled gets the chance
    // to run.
    StepSeconds(1.0f);
}

}  // namespace
