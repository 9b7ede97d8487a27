// Whole levels on the real game scene, played by the autoplay thumb.
#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "ScenarioFixture.h"
#include "characters/CharacterManager.h"
#include "characters/CheckRigidbody.h"
#include "characters/MyCharacter.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "world/Home.h"
#include "world/Inventory.h"
#include "world/MaterialManager.h"
#include "world/MaterialObject.h"
#include "world/MissileManager.h"
#include "world/ObjectPoolManager.h"

namespace {

// Event callback that takes its context pointer as an int and adds one. The int must outlive the
// subscription, which is why the counters are declared ahead of the subscriptions: locals are
// destroyed in reverse order, so the counters go last.
void Count(void* counter) { ++*static_cast<int*>(counter); }

// What the callbacks note down during one level. The times start at -1, a value no elapsed time
// has, so a negative time afterwards means that the event did not fire. An empty clock text means
// that the countdown has not been read yet.
struct Phases {
    int goalHome = 0, victory = 0, lobby = 0;
    double goTime = -1, endTime = -1;
    std::string clockAtCountdown;
};

}  // namespace

class MatchScenario : public ScenarioFixture {};

TEST_F(MatchScenario, AnOrdinaryLevelFromAFreshInstallationRunsToTheNextLobby) {
    // No saved level is passed, so the store starts without a Level key. The match then counts as
    // level 0 and leaves 1 in the store.
    Start(7);
    CharacterManager* roster = CharacterManager::Instance();
    Phases p;
    Subscription listening = roster->GoalHome.Subscribe(&p.goalHome, &Count);
    Subscription listening2 = game->VictoryEvent.Subscribe(&p.victory, &Count);
    int playerStrikes = 0;
    Subscription listening3 = roster->GetPlayer()->AttackEvent.Subscribe(&playerStrikes, &Count);
    // Counts deliveries per slot, with the player in slot 0 and the bots in 1 to 7. The range
    // check keeps any other slot number from indexing outside the array.
    struct Deliveries {
        std::array<int, 8> bySlot{};
        void On(const Delivery& d) {
            if (d.slot >= 0 && d.slot < 8) ++bySlot[static_cast<size_t>(d.slot)];
        }
    } delivered;
    Subscription deliveryWatch = game->PutItem.Subscribe(&delivered, &Deliveries::On);
    const std::array<int, 8>& deliveries = delivered.bySlot;
    bool resultShown = false;
    bool finaleBeforeResult = true;
    ASSERT_TRUE(PlayLevel([&] {
        // resultShown latches on the first frame the page is almost opaque, so the victory count
        // is sampled at that one moment. Sampling on later frames too would let a victory event
        // that came after the page pass as being in time.
        if (links->resultGroup && links->resultGroup->Alpha() > 0.99f && !resultShown) {
            resultShown = true;
            finaleBeforeResult = p.victory == 1;
        }
    })) << "the level did not come back to the lobby";

    EXPECT_EQ(game->CharacterNumber(), 8);
    EXPECT_EQ(p.goalHome, 8);
    EXPECT_EQ(p.victory, 1);
    EXPECT_TRUE(resultShown);
    EXPECT_TRUE(finaleBeforeResult);
    EXPECT_EQ(prefs->GetInt("Level", -1), 1);
    for (size_t slot = 1; slot < deliveries.size(); ++slot) EXPECT_GE(deliveries[slot], 1) << "bot " << slot;
    // The thumb played: it delivered and it struck by lifting the finger.
    EXPECT_GE(deliveries[0], 1);
    EXPECT_GE(playerStrikes, 1);

    const MatchRecord& m = recorder->Finished().front();
    EXPECT_EQ(m.level, 0);
    EXPECT_FALSE(m.goldStage);
    EXPECT_EQ(m.homes.size(), 8u);
    EXPECT_EQ(m.winners.size(), 3u);
    EXPECT_GT(m.pickups, 0);
    EXPECT_EQ(m.missiles, static_cast<int>(MissileManager::Instance()->Length()));
    // The tolerance of 0.05 s is three frames of 1/60 s.
    EXPECT_NEAR(m.playSeconds, 61.0, 0.05);
}

TEST_F(MatchScenario, AGoldStagePlaysOneCharacterOnCoinsOnlyForThirtyOneSeconds) {
    // The saved level 4 is what makes this a gold stage; finishing it must leave 5 in the store.
    Start(3, 4);
    ASSERT_TRUE(game->isGoldStage);
    EXPECT_EQ(game->CharacterNumber(), 1);
    Phases p;
    bool onlyCoins = true;
    int othersActive = 0;
    struct Clock {
        static void Go(void* ctx) { static_cast<Phases*>(ctx)->goTime = Time::ElapsedPrecise(); }
        static void End(void* ctx) { static_cast<Phases*>(ctx)->endTime = Time::ElapsedPrecise(); }
    };
    Subscription listening4 = game->GameStartEvent.Subscribe(&p, &Clock::Go);
    Subscription listening5 = game->GameEndEvent.Subscribe(&p, &Clock::End);
    CharacterManager* roster = CharacterManager::Instance();
    ASSERT_TRUE(PlayLevel([&] {
        // Keeps the first non-empty clock text seen while the GameStart coroutine runs. Once it is
        // set, later frames leave it alone, so the clock counting down cannot replace it.
        if (p.clockAtCountdown.empty() && links->countDownText && links->timeText &&
            game->IsCoroutineRunning("GameStart")) {
            p.clockAtCountdown = links->timeText->text();
        }
        for (MaterialObject* m : MaterialManager::Instance()->Materials()) {
            if (m->Kind() != MaterialKind::Coin) onlyCoins = false;
        }
        // Until the next level's lobby, which brings the bots back.
        for (size_t i = 1; i < roster->Characters().size() && recorder->InMatch(); ++i) {
            // Index 0 is the player, so the loop starts at 1. The InMatch condition matters on the
            // last frame: RunUntil runs this callback before it checks whether the level has
            // finished.
            if (roster->Characters()[i]->gameObject()->ActiveSelf()) ++othersActive;
        }
    }));
    EXPECT_EQ(p.clockAtCountdown, "30");
    EXPECT_TRUE(onlyCoins);
    EXPECT_EQ(othersActive, 0);
    ASSERT_GE(p.goTime, 0);
    // The stage runs one second longer than the 30 the clock showed. The tolerance is 1.5 frames,
    // or 0.025 s: one frame off (0.0167 s) passes, two frames off (0.0333 s) fail.
    EXPECT_NEAR(p.endTime - p.goTime, 31.0, 1.5 / 60.0);
    const MatchRecord& m = recorder->Finished().front();
    EXPECT_TRUE(m.goldStage);
    EXPECT_EQ(m.homes.size(), 1u);
    EXPECT_EQ(prefs->GetInt("Level", -1), 5);
}

TEST_F(MatchScenario, TheWorldStaysConsistentOnEveryFrameOfAMatch) {
    Start(11);
    CharacterManager* roster = CharacterManager::Instance();
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    MaterialManager* field = MaterialManager::Instance();
    int frame = 0;
    int failures = 0;
    // Counts every failure but prints just the first five, since one broken rule can repeat on
    // thousands of frames. The check on the count at the end sees them all.
    auto fail = [&](const std::string& what) {
        if (failures++ < 5) ADD_FAILURE() << "frame " << frame << ": " << what;
    };
    auto checkPool = [&](const ObjectPool* pool, const char* name) {
        if (!pool) return;
        // A set drops repeats, so a set smaller than its list gives away a doubled entry: the list
        // A, B, A has three entries, its set two.
        std::set<Transform*> free(pool->list.begin(), pool->list.end());
        std::set<Transform*> used(pool->usedList.begin(), pool->usedList.end());
        if (free.size() != pool->list.size() || used.size() != pool->usedList.size())
            fail(std::string(name) + " lists a copy twice");
        for (Transform* t : used) {
            if (free.count(t)) fail(std::string(name) + " copy in both lists");
        }
        for (Transform* t : free) {
            if (t->gameObject()->ActiveSelf()) fail(std::string(name) + " free copy shown");
        }
    };
    ASSERT_TRUE(PlayLevel([&] {
        ++frame;
        for (MyCharacter* c : roster->Characters()) {
            if (!c->gameObject()->ActiveSelf()) continue;
            Inventory* inv = c->Inventory();
            // The count per kind, the total and the displayed stack must agree on every frame. Two
            // wood and one stone, for example, need a total of 3 and three display items.
            int kinds = inv->WoodNumber() + inv->StoneNumber() + inv->IronNumber() + inv->GoldNumber();
            if (kinds != inv->MaterialNumber() ||
                static_cast<int>(inv->DisplayItems().size()) != inv->MaterialNumber()) {
                fail(c->ID + " carries " + std::to_string(inv->MaterialNumber()) + " with kinds " +
                     std::to_string(kinds) + " and a stack of " + std::to_string(inv->DisplayItems().size()));
            }
        }
        // The bounds 4 and 5 are written out by hand, so a kind added to either enum stays
        // unchecked until its bound is raised.
        for (int k = 0; k < 4; ++k) checkPool(pools->ParticlePool(static_cast<ParticleKind>(k)), "effect pool");
        for (int k = 0; k < 5; ++k) checkPool(pools->MaterialPool(static_cast<MaterialKind>(k)), "piece pool");
        const auto& materials = field->Materials();
        const auto& positions = field->Positions();
        if (materials.size() != positions.size()) {
            fail("field lists " + std::to_string(materials.size()) + " pieces at " + std::to_string(positions.size()) +
                 " points");
        } else {
            // Pairs pieces with listed points one to one. A multiset is needed because two pieces
            // may share a point, and each match erases a single entry by iterator; erasing by
            // value would remove both. The second coordinate of a listed point is the world z.
            std::multiset<std::pair<float, float>> points;
            for (const Vector2& v : positions) points.insert({v.x, v.y});
            for (MaterialObject* m : materials) {
                Vector3 at = m->transform()->Position();
                // The lookup is exact, with no tolerance: a piece moved even slightly without its
                // listed point being updated counts as a failure.
                auto it = points.find({at.x, at.z});
                if (it == points.end()) fail("a piece lies at an unlisted point");
                else points.erase(it);
            }
        }
    }));
    EXPECT_EQ(failures, 0);
}

TEST_F(MatchScenario, RagdollsSitOutThePlayAndFlyWhenTheMissilesStrike) {
    Start(5);
    CharacterManager* roster = CharacterManager::Instance();
    int playFrames = 0, simulatedDuringPlay = 0;
    std::map<MyCharacter*, float> highestHips;
    ASSERT_TRUE(PlayLevel([&] {
        for (MyCharacter* c : roster->Characters()) {
            // The list of bodies may hold null entries, so each one is tested before use.
            const auto& bodies = c->PhysicsObject()->Rigidbodys();
            if (c->IsGameStart) {
                for (Rigidbody* rb : bodies) {
                    if (rb && !rb->IsParked()) ++simulatedDuringPlay;
                }
            } else if (c->IsGameEnd && bodies.size() > 1 && bodies[1]) {
                // The first access creates the entry at 0, and from then on it holds the highest
                // point of body 1 since this character's game ended.
                float& h = highestHips[c];
                h = std::max(h, bodies[1]->transform()->Position().y);
            }
        }
        if (roster->GetPlayer()->IsGameStart) ++playFrames;
    }));
    // 60 * 50 is 3000 frames, or 50 s of play. Without this check, a match that hardly ran would
    // satisfy the zero count below for want of frames to look at.
    EXPECT_GT(playFrames, 60 * 50);
    EXPECT_EQ(simulatedDuringPlay, 0);
    // Every one outside the top three is thrown high; the winners stay on the ground.
    int thrown = 0;
    for (const auto& [c, h] : highestHips) {
        if (h > 10.0f) ++thrown;
        if (c->IsVictory()) {
            EXPECT_LT(h, 3.0f) << c->ID;
        }
    }
    // Eight characters less the three winners leaves five.
    EXPECT_EQ(thrown, 5);
}
