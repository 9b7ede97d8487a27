/*
 * Checks how the decision manager orders characters and homes, during a match and at its end, and
 * what the final place brings. The fixture builds a scene with a game manager, roster and UI, and
 * Level() then pairs slots with homes. Tests set material counts on the homes, fire the game
 * manager's events or call the ranking directly, and compare the orders as lists of slot numbers.
 * Homes and characters carry over from one Level() call to the next within a test, which some
 * tests use to show that leftovers are not ranked.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "../characters/CharactersFixture.h"
#include "characters/CharacterManager.h"
#include "characters/MyCharacter.h"
#include "core/DataManager.h"
#include "core/GameDataEditor.h"
#include "core/GameManager.h"
#include "navigation/DecisionManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "presentation/GameUIManager.h"
#include "presentation/GameUiFactory.h"
#include "support/EngineFixture.h"
#include "world/Home.h"
#include "world/WorldTestAccess.h"

namespace {

struct Totals {
    int total = 0, gold = 0, iron = 0, stone = 0, wood = 0;
};

// Eight slots and eight homes, as the scene has them; `inPlay` slots get a home and play, the
// others sit the level out (their homes keep whatever an earlier level left in them).
class RankingTest : public CharactersFixture {
protected:
    // Order matters: the roster is wired with the finished lists of homes and characters before
    // the decision manager is initialised with it. Slots are given their homes in Level(), so
    // HomeOf() has to wait until that has run.
    void SetUp() override {
        CharactersFixture::SetUp();
        GameObject* flow = scene->CreateObject("GameManager");
        flow->SetActive(false);
        gameManager = flow->AddComponent<GameManager>();
        ui = GameUiFactory::Build(*scene).manager;
        rankUI = scene->CreateObject("RankUI");
        ui->SetRankUI(rankUI);
        roster = scene->CreateObject("Roster")->AddComponent<CharacterManager>();
        point = scene->CreateObject("Point")->transform();
        victory = scene->CreateObject("Victory")->transform();
        victory->SetPosition(Vector3(0, 0, 5));
        for (int i = 0; i < 8; ++i) {
            homes.push_back(WorldTestAccess::MakeHome(*scene));
            characters.push_back(MakeBody(i == 0 ? CharacterType::Player : CharacterType::AI).character);
        }
        CharacterManager::Wiring wiring;
        wiring.characters = characters;
        wiring.homes = homes;
        roster->Wire(std::move(wiring));
        decision = scene->CreateObject("Decision")->AddComponent<DecisionManager>();
        decision->Init(gameManager, ui, roster);
    }

    // Slot c lives in home (c + shift) % 8, as the roster's shuffle would give it.
    void Level(int inPlay, int shift = 3) {
        // With Level(4) and the shift of 3, slots 0 to 3 live in homes 3 to 6. Slot and home
        // numbers then differ, so mixing them up would change the result.
        for (int c = 0; c < 8; ++c) {
            if (c < inPlay) {
                Home* h = homes[static_cast<size_t>((c + shift) % 8)];
                h->Init((c + shift) % 8, c);
                characters[static_cast<size_t>(c)]->gameObject()->SetActive(true);
                characters[static_cast<size_t>(c)]->Init(data, c, h, point, {point, point, point}, victory, Color(),
                                                         nullptr, nullptr, gameManager);
            } else {
                // The home is not touched here: it keeps the owner number and counts of an earlier
                // level, so being named by a home does not prove that a slot is in play.
                characters[static_cast<size_t>(c)]->gameObject()->SetActive(false);
            }
        }
    }
    Home* HomeOf(int slot) { return characters[static_cast<size_t>(slot)]->MyHome(); }
    // The total is written separately and not added up from the four kinds, so a caller has to
    // pass numbers that agree, such as {20, 1, 2, 0, 17}.
    void Fill(Home* h, const Totals& t) {
        h->SetMaterialNumber(t.total);
        h->SetGoldNumber(t.gold);
        h->SetIronNumber(t.iron);
        h->SetStoneNumber(t.stone);
        h->SetWoodNumber(t.wood);
    }
    std::vector<int> Slots(const std::vector<MyCharacter*>& order) {
        std::vector<int> slots;
        for (MyCharacter* c : order) slots.push_back(c->Index());
        return slots;
    }
    std::vector<int> Slots(const std::vector<Home*>& order) {
        std::vector<int> slots;
        for (Home* h : order) slots.push_back(h->CharacterIndex());
        return slots;
    }

    GameManager* gameManager = nullptr;
    GameUIManager* ui = nullptr;
    GameObject* rankUI = nullptr;
    CharacterManager* roster = nullptr;
    Transform* point = nullptr;
    Transform* victory = nullptr;
    std::vector<Home*> homes;
    std::vector<MyCharacter*> characters;
    DecisionManager* decision = nullptr;
};

TEST_F(RankingTest, TheLiveOrderFollowsTheTotalsWithTiesToTheLowerRosterPosition) {
    Level(4);
    // The player's home starts at 50.
    ASSERT_EQ(HomeOf(0)->MaterialNumber(), 50);
    HomeOf(1)->SetMaterialNumber(60);
    HomeOf(2)->SetMaterialNumber(50);
    HomeOf(3)->SetMaterialNumber(70);
    gameManager->GameStartEvent.Invoke();
    EXPECT_TRUE(rankUI->ActiveSelf());
    // 70 and 60 lead, then slots 0 and 2 tie at 50 and the lower slot goes first.
    EXPECT_EQ(Slots(decision->Rank()), (std::vector<int>{3, 1, 0, 2}));
    EXPECT_TRUE(decision->PrevRank().empty()) << "the first order of a match has no previous one";

    // The last one delivers 30 and goes to the top at once, as it delivers; the previous order is
    // kept for the arrows.
    for (int i = 0; i < 30; ++i) characters[2]->Inventory()->Put(MaterialKind::Wood);
    characters[2]->PutTheHome();
    ASSERT_EQ(HomeOf(2)->MaterialNumber(), 80);
    EXPECT_EQ(Slots(decision->Rank()), (std::vector<int>{2, 3, 1, 0}));
    EXPECT_EQ(Slots(decision->PrevRank()), (std::vector<int>{3, 1, 0, 2}));
}

TEST_F(RankingTest, TheFinalOrderBreaksTiesByGoldIronStoneWoodThenRosterPosition) {
    Level(6);
    Fill(HomeOf(0), {20, 0, 0, 10, 10});
    Fill(HomeOf(1), {20, 1, 0, 0, 19});
    Fill(HomeOf(2), {20, 1, 2, 0, 17});
    Fill(HomeOf(3), {20, 0, 0, 10, 10});
    Fill(HomeOf(4), {20, 0, 0, 11, 9});
    Fill(HomeOf(5), {21, 0, 0, 0, 21});
    decision->Result();
    // Slot 5 leads with its total of 21. Among the 20s, one gold puts slots 2 and 1 ahead, and
    // iron (2 against 0) separates them although slot 1 has more wood. Slot 4 follows with 11
    // stone against 10. Slots 0 and 3 are equal in everything, so the lower slot leads.
    EXPECT_EQ(Slots(decision->RankHomeList()), (std::vector<int>{5, 2, 1, 4, 0, 3}));
    // The best three complete their bunkers and win.
    for (int slot : {5, 2, 1}) {
        EXPECT_TRUE(characters[static_cast<size_t>(slot)]->IsVictory()) << slot;
        EXPECT_TRUE(HomeOf(slot)->IsCoroutineRunning("WaitBuild")) << slot;
    }
    for (int slot : {4, 0, 3}) {
        EXPECT_FALSE(characters[static_cast<size_t>(slot)]->IsVictory()) << slot;
        EXPECT_FALSE(HomeOf(slot)->IsCoroutineRunning("WaitBuild")) << slot;
    }
}

struct PlaceCase {
    // Zero-based, so 0 is first place; it is also the number of bots that must end up above the
    // player.
    int place;
    bool wins;
    int coins;
    int picked = 0;  // coins the player picked up during the match
};

class RankingPlaceTest : public RankingTest, public ::testing::WithParamInterface<PlaceCase> {};

// The award for places 1 to 3 (10, 9, 8) times 10; below that only the coins picked up count.
TEST_P(RankingPlaceTest, ThePlayerIsCreditedCoinsByPlace) {
    Level(8);
    const PlaceCase& c = GetParam();
    // Bots above the player get more, bots below less.
    int above = 0;
    // The player's home stays at its starting 50. For place 3, slots 1 to 3 get 99, 98 and 97 and
    // slots 4 to 7 get 14 to 17, which leaves exactly three bots above 50 and no ties.
    for (int slot = 1; slot < 8; ++slot) {
        HomeOf(slot)->SetMaterialNumber(above < c.place ? 100 - slot : 10 + slot);
        above += above < c.place ? 1 : 0;
    }
    characters[0]->OnGameStart();
    for (int i = 0; i < c.picked; ++i) {
        characters[0]->OnTriggerEnter(pools->PopFromPool(MaterialKind::Coin, Vector3(0, -50, 0), Vector3(0))
                                          ->gameObject()
                                          ->GetComponent<Collider>());
    }
    // Taken after the pick-ups, so the difference shows that Result() pays them out together with
    // the award. Each coin is worth 10: two on top of first place give 100 + 20 = 120, three in
    // last place give 30.
    const int before = data->GetCoin();
    EXPECT_EQ(decision->Result(), c.wins);
    EXPECT_EQ(Slots(decision->RankHomeList())[static_cast<size_t>(c.place)], 0);
    EXPECT_EQ(characters[0]->IsVictory(), c.wins);
    EXPECT_EQ(data->GetCoin() - before, c.coins);
}

INSTANTIATE_TEST_SUITE_P(Places, RankingPlaceTest,
                         ::testing::Values(PlaceCase{0, true, 100}, PlaceCase{1, true, 90}, PlaceCase{2, true, 80},
                                           PlaceCase{3, false, 0}, PlaceCase{5, false, 0}, PlaceCase{7, false, 0},
                                           PlaceCase{0, true, 120, 2}, PlaceCase{7, false, 30, 3}),
                         [](const auto& info) {
                             return "Place" + std::to_string(info.param.place) + "Picked" +
                                    std::to_string(info.param.picked);
                         });

TEST_F(RankingTest, OnAGoldStageOnlyThePlayerAndItsHomeTakePart) {
    // An ordinary level first leaves full homes behind, one of them still marked as the player's.
    Level(8, 0);
    for (int slot = 0; slot < 8; ++slot) HomeOf(slot)->SetMaterialNumber(200 + slot);
    // Slot 0 lived in home 0 on the ordinary level and moves to home 5 below, which leaves home 0
    // with 200 pieces and the player's number.
    Home* playersOldHome = HomeOf(0);

    gameManager->isGoldStage = true;
    Level(1, 5);
    ASSERT_NE(HomeOf(0), playersOldHome);
    ASSERT_EQ(playersOldHome->CharacterIndex(), 0) << "the old home still names the player";
    HomeOf(0)->SetMaterialNumber(3);

    gameManager->GameStartEvent.Invoke();
    EXPECT_FALSE(rankUI->ActiveSelf()) << "no rank rows on a gold stage";
    decision->CalculateRanking();
    EXPECT_EQ(Slots(decision->Rank()), (std::vector<int>{0}));

    const int before = data->GetCoin();
    EXPECT_TRUE(decision->Result()) << "alone, the player takes the one winning place";
    EXPECT_EQ(Slots(decision->RankHomeList()), (std::vector<int>{0}));
    // Two homes name the player here, the old one with far more material. Going by the owner
    // number alone would count the player twice or rank it by the wrong total.
    EXPECT_EQ(data->GetCoin() - before, 100) << "credited once, for first place";
    EXPECT_FALSE(playersOldHome->IsCoroutineRunning("WaitBuild"));
    for (int slot = 1; slot < 8; ++slot) EXPECT_FALSE(characters[static_cast<size_t>(slot)]->IsVictory()) << slot;
}

TEST_F(RankingTest, AFewerCharacterLevelRanksOnlyThoseInPlay) {
    Level(8, 0);
    for (int slot = 0; slot < 8; ++slot) HomeOf(slot)->SetMaterialNumber(500);
    // Slots 0 and 1 move to homes 1 and 2. Homes 0 and 3 to 7 still hold 500 and their earlier
    // owners, yet must not appear in the order.
    Level(2, 1);
    HomeOf(1)->SetMaterialNumber(5);
    decision->CalculateRanking();
    EXPECT_EQ(Slots(decision->Rank()), (std::vector<int>{0, 1}));
    decision->Result();
    EXPECT_EQ(Slots(decision->RankHomeList()), (std::vector<int>{0, 1}));
    // There are three winning places, so with two in play both win.
    EXPECT_TRUE(characters[0]->IsVictory());
    EXPECT_TRUE(characters[1]->IsVictory());
}

TEST_F(RankingTest, ACharacterThatNeverHadAHomeIsLeftOut) {
    Level(3);
    // Slot 3 is switched on but was never given a home.
    characters[3]->gameObject()->SetActive(true);
    decision->CalculateRanking();
    EXPECT_EQ(decision->Rank().size(), 3u);
}

TEST_F(RankingTest, UnInitStopsListening) {
    // SetUp has already initialised the decision manager. Level() is not called, so no character
    // has been handed the game manager, and zero shows that the decision manager's own
    // subscriptions are gone.
    decision->UnInit();
    EXPECT_EQ(gameManager->GameStartEvent.Count(), 0);
    EXPECT_EQ(gameManager->GameEndEvent.Count(), 0);
    EXPECT_EQ(gameManager->PutItem.Count(), 0);
}

}  // namespace
