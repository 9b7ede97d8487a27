/*
 * Drives the object pools through taking, returning, growing and forgetting copies, and after each
 * step reads the pools' own lists to see where the copies went. The first fixture builds pools of
 * three copies per kind and initialises them before each test, so expected totals start from
 * three. A shared helper then checks that the hidden and handed-out lists still account for the
 * copies. The second fixture builds nothing itself: its test makes pools of self-returning effects
 * and steps frames until one goes back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "support/EngineFixture.h"
#include "world/WorldTestAccess.h"

namespace {

class ObjectPoolManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        // The base set-up has to come first, because the pools are built in the scene it provides.
        EngineFixture::SetUp();
        pools = WorldTestAccess::MakePools(*scene, 3);
        pools->Init();
    }

    // Every copy ever made by a pool sits in exactly one of its two lists.
    static void ExpectEachCopyOnce(const ObjectPool& pool, size_t expectedCopies) {
        // A multiset keeps duplicates, so a copy found in both lists is counted twice: with three
        // copies the size becomes 4 and that pointer's count 2. A plain set would hide the
        // mistake.
        std::multiset<Transform*> all(pool.list.begin(), pool.list.end());
        all.insert(pool.usedList.begin(), pool.usedList.end());
        EXPECT_EQ(all.size(), expectedCopies);
        for (Transform* t : all) EXPECT_EQ(all.count(t), 1u);
        // The active flag must agree with the list: waiting copies are hidden, handed-out ones
        // shown.
        for (Transform* t : pool.list) EXPECT_FALSE(t->gameObject()->ActiveSelf());
        for (Transform* t : pool.usedList) EXPECT_TRUE(t->gameObject()->ActiveSelf());
    }

    // Points to a component on a scene object, so the fixture does not delete it.
    ObjectPoolManager* pools = nullptr;
};

TEST_F(ObjectPoolManagerTest, InitMakesHiddenCopiesUnderTheirParentsOnTheirLayers) {
    for (int k = 0; k < MaterialKindCount; ++k) {
        const ObjectPool* pool = pools->MaterialPool(static_cast<MaterialKind>(k));
        ASSERT_NE(pool, nullptr);
        ExpectEachCopyOnce(*pool, 3);
        for (Transform* t : pool->list) {
            EXPECT_EQ(t->Parent(), pools->MaterialParent());
            // Coins are the one material kind with a layer of their own.
            EXPECT_EQ(t->gameObject()->Layer(),
                      k == ToIndex(MaterialKind::Coin) ? Layers::Coin : Layers::MaterialObject);
        }
    }
    for (int k = 0; k < ParticleKindCount; ++k) {
        const ObjectPool* pool = pools->ParticlePool(static_cast<ParticleKind>(k));
        ASSERT_NE(pool, nullptr);
        ExpectEachCopyOnce(*pool, 3);
        for (Transform* t : pool->list) EXPECT_EQ(t->Parent(), pools->ParticleParent());
    }
}

TEST_F(ObjectPoolManagerTest, TakeShowsThePlacedCopyAndReturnHidesIt) {
    Transform* piece = pools->PopFromPool(MaterialKind::Iron, Vector3(2, 0.3f, -4), Vector3(0, 90, 0));
    ASSERT_NE(piece, nullptr);
    EXPECT_TRUE(piece->gameObject()->ActiveSelf());
    EXPECT_TRUE(Math::Approximately(piece->Position(), Vector3(2, 0.3f, -4)));
    EXPECT_NEAR(piece->LocalEulerAngles().y, 90.0f, 1e-3f);
    ExpectEachCopyOnce(*pools->MaterialPool(MaterialKind::Iron), 3);
    // One copy is out and the total is still 3, so two remain hidden and the take made no new
    // copy.
    EXPECT_EQ(pools->MaterialPool(MaterialKind::Iron)->usedList.size(), 1u);

    pools->PushToPool(MaterialKind::Iron, piece);
    EXPECT_FALSE(piece->gameObject()->ActiveSelf());
    ExpectEachCopyOnce(*pools->MaterialPool(MaterialKind::Iron), 3);
    // The most recently returned copy is the next one handed out.
    EXPECT_EQ(pools->PopFromPool(MaterialKind::Iron, Vector3(0), Vector3(0)), piece);
}

TEST_F(ObjectPoolManagerTest, AnEmptyPoolGrowsByOneCopyPerTakeAndOwnsIt) {
    std::vector<Transform*> taken;
    // The first three takes use up the prepared copies; the fourth and fifth find the list empty
    // and each add one, giving 3 + 2 = 5.
    for (int i = 0; i < 5; ++i) taken.push_back(pools->PopFromPool(ParticleKind::Hit, Vector3(0), Vector3(0)));
    // The set drops repeated pointers, so a size of 5 means no copy was handed out twice.
    EXPECT_EQ(std::set<Transform*>(taken.begin(), taken.end()).size(), 5u);
    const ObjectPool& pool = *pools->ParticlePool(ParticleKind::Hit);
    ExpectEachCopyOnce(pool, 5);
    EXPECT_TRUE(pool.list.empty());
    for (Transform* t : taken) pools->PushToPool(ParticleKind::Hit, t);
    ExpectEachCopyOnce(pool, 5);
    // Copies made on demand stay after their return; the pool does not shrink back to three.
    EXPECT_EQ(pool.list.size(), 5u);
}

TEST_F(ObjectPoolManagerTest, APieceCarriedOnABackComesBackAsThePoolKeepsIt) {
    Transform* anchor = scene->CreateObject("anchor")->transform();
    Transform* wood = pools->PopFromPool(MaterialKind::Wood, Vector3(0), Vector3(0));
    Transform* coin = pools->PopFromPool(MaterialKind::Coin, Vector3(0), Vector3(0));
    for (Transform* t : {wood, coin}) {
        // Puts both pieces in a carried state: collider off and parent changed. The return has to
        // undo both.
        t->gameObject()->GetComponent<BoxCollider>()->SetEnabled(false);
        t->SetParent(anchor, true);
    }
    // Only the wood changes layer. The coin keeps its own, which shows below that a return does
    // not move coins to the common material layer.
    wood->gameObject()->SetLayer(Layers::NoMaterialObject);

    pools->PushToPool(MaterialKind::Wood, wood);
    pools->PushToPool(MaterialKind::Coin, coin);
    for (Transform* t : {wood, coin}) {
        EXPECT_EQ(t->Parent(), pools->MaterialParent());
        EXPECT_TRUE(t->gameObject()->GetComponent<BoxCollider>()->Enabled());
    }
    EXPECT_EQ(wood->gameObject()->Layer(), Layers::MaterialObject);
    EXPECT_EQ(coin->gameObject()->Layer(), Layers::Coin);
}

TEST_F(ObjectPoolManagerTest, PushAllTakesBackEveryCopyIncludingReparentedOnes) {
    Transform* anchor = scene->CreateObject("anchor")->transform();
    pools->PopFromPool(MaterialKind::Gold, Vector3(0), Vector3(0))->SetParent(anchor, true);
    pools->PopFromPool(MaterialKind::Coin, Vector3(0), Vector3(0));
    pools->PopFromPool(ParticleKind::ItemSet, Vector3(0), Vector3(0));
    pools->PopFromPool(ParticleKind::ItemSet, Vector3(0), Vector3(0))->SetParent(anchor, true);

    pools->PushAll();
    // Two copies were moved under the anchor, one material and one effect, so zero children means
    // both were taken back to their pools.
    EXPECT_EQ(anchor->ChildCount(), 0);
    for (int k = 0; k < MaterialKindCount; ++k) {
        const ObjectPool& pool = *pools->MaterialPool(static_cast<MaterialKind>(k));
        EXPECT_TRUE(pool.usedList.empty());
        ExpectEachCopyOnce(pool, 3);
    }
    for (int k = 0; k < ParticleKindCount; ++k) {
        const ObjectPool& pool = *pools->ParticlePool(static_cast<ParticleKind>(k));
        EXPECT_TRUE(pool.usedList.empty());
        ExpectEachCopyOnce(pool, 3);
    }
}

TEST_F(ObjectPoolManagerTest, ACopyReturnedTwiceIsHandedOutOnlyOnce) {
    // An effect can finish and return itself after PushAll already took it back.
    Transform* effect = pools->PopFromPool(ParticleKind::Coin, Vector3(0), Vector3(0));
    pools->PushAll();
    pools->PushToPool(ParticleKind::Coin, effect);
    // The second return must change nothing: a repeated entry would make the total 4 instead of 3.
    ExpectEachCopyOnce(*pools->ParticlePool(ParticleKind::Coin), 3);
    Transform* a = pools->PopFromPool(ParticleKind::Coin, Vector3(0), Vector3(0));
    Transform* b = pools->PopFromPool(ParticleKind::Coin, Vector3(0), Vector3(0));
    // If the copy stood in the list twice, these two takes in a row could yield the same pointer.
    EXPECT_NE(a, b);
}

TEST_F(ObjectPoolManagerTest, DestoryPoolForgetsACopyWithoutHidingIt) {
    Transform* piece = pools->PopFromPool(MaterialKind::Stone, Vector3(0), Vector3(0));
    pools->DestoryPool(MaterialKind::Stone, piece);
    const ObjectPool& pool = *pools->MaterialPool(MaterialKind::Stone);
    EXPECT_TRUE(piece->gameObject()->ActiveSelf());
    // The piece must be gone from both lists, so the pool now tracks two copies.
    EXPECT_EQ(std::count(pool.usedList.begin(), pool.usedList.end(), piece), 0);
    EXPECT_EQ(std::count(pool.list.begin(), pool.list.end(), piece), 0);
    // Taking everything back no longer reaches the forgotten piece, so it stays visible.
    pools->PushAll();
    EXPECT_TRUE(piece->gameObject()->ActiveSelf());
}

TEST_F(ObjectPoolManagerTest, AKindWithoutAPoolYieldsNothing) {
    // Only four material pools: the coin has none.
    ObjectPoolManager* fourKinds = WorldTestAccess::MakePools(*scene, 3, 4);
    fourKinds->Init();
    EXPECT_EQ(fourKinds->PopFromPool(MaterialKind::Coin, Vector3(0), Vector3(0)), nullptr);
    EXPECT_EQ(fourKinds->PopFromPool(MaterialKind::Total, Vector3(0), Vector3(0)), nullptr);
    // Valid kinds run from 0 to ParticleKindCount - 1, so this is the first index past the end.
    EXPECT_EQ(fourKinds->PopFromPool(static_cast<ParticleKind>(ParticleKindCount), Vector3(0), Vector3(0)), nullptr);
}

}  // namespace

namespace {

class ParticleControllerTest : public EngineFixture {};

TEST_F(ParticleControllerTest, AShownEffectReturnsToItsPoolOnTheFirstFrameItNoLongerPlays) {
    // The material count is spelled out only to reach the last argument; a duration above zero
    // selects effects that return themselves.
    ObjectPoolManager* pools = WorldTestAccess::MakePools(*scene, 2, MaterialKindCount, 0.5f);
    pools->Init();
    Transform* hit = pools->PopFromPool(ParticleKind::Hit, Vector3(1, 2, 3), Vector3(0));
    const ObjectPool& pool = *pools->ParticlePool(ParticleKind::Hit);
    auto* effect = hit->gameObject()->GetComponent<ParticleSystem>();
    // Nothing called Play: being shown by the take is enough to start the effect.
    ASSERT_TRUE(effect->IsPlaying());

    int frames = 0;
    // The cap of 120 frames, two seconds at 60 per second, ends the loop even if the effect never
    // stops.
    while (effect->IsPlaying() && frames < 120) {
        EXPECT_EQ(pool.usedList.size(), 1u);
        Step();
        ++frames;
    }
    // Half a second is 30 frames at 60 per second; the tolerance allows about two frames either
    // way.
    EXPECT_NEAR(frames / 60.0f, 0.5f, 2.0f / 60.0f);
    // Back at the latest on the frame after the effect stopped.
    Step();
    EXPECT_TRUE(pool.usedList.empty());
    EXPECT_EQ(pool.list.size(), 2u);
    EXPECT_FALSE(hit->gameObject()->ActiveSelf());
    // Hidden effects in the pool stay there.
    Step(30);
    // A hidden effect that returned itself again would push this count above two.
    EXPECT_EQ(pool.list.size(), 2u);
}

}  // namespace
