#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

#include "CharactersFixture.h"
#include "core/MatchEvents.h"
#include "platform/log/Log.h"
#include "platform/ui/InputField.h"

namespace {

class CharacterManagerTest : public CharactersFixture {
protected:
    // The arena's eight homes on a ring, with their points; eight characters, slot 0 the player's.
    CharacterManager* MakeRoster(int characterNumber, MatchEvents* match = nullptr) {
        CharactersTestAccess::RosterScene s;
        for (int slot = 0; slot < CharacterManager::SlotCount; ++slot) {
            Body b = MakeBody(slot == 0 ? CharacterType::Player : CharacterType::AI);
            bodies.push_back(b);
            s.characters.push_back(b.character);
            s.chraracterColor.push_back(Color(static_cast<float>(slot) / 8.0f, 0.5f, 1.0f, 1.0f));
        }
        for (int h = 0; h < CharacterManager::HomeCount; ++h) {
            const float angle = static_cast<float>(h) * Math::PI / 4.0f;
            const Vector3 at(20.0f * std::cos(angle), 0, 20.0f * std::sin(angle));
            Home* home = WorldTestAccess::MakeHome(*scene);
            home->transform()->SetPosition(at);
            s.homes.push_back(home);
            s.homesTarget.push_back(MakePoint(at, "HomePoint"));
            s.victoryTarget.push_back(MakePoint(at * 1.2f, "Victory"));
        }
        const int ring[8][2] = {{-1, 1}, {0, 1}, {1, 1}, {-1, 0}, {1, 0}, {-1, -1}, {0, -1}, {1, -1}};
        for (const auto& cell : ring) {
            s.outDestinations.push_back(MakePoint(Vector3(10.0f * cell[0], 0, 10.0f * cell[1]), "Out"));
        }
        scenePoints = s;
        inputField = scene->CreateObject("ID")->AddComponent<UiInputField>();
        inputField->SetText("Someone");
        roster = scene->CreateObject("Roster")->AddComponent<CharacterManager>();
        CharactersTestAccess::Wire(*roster, s);
        roster->Init(match, characterNumber, pools, nullptr, nullptr, data, inputField);
        Stepper()->roster = roster;
        return roster;
    }
    void BackToLobby(int characterNumber) {
        roster->SetCharacterNumber(characterNumber);
        CharactersTestAccess::Lobby(*roster);
    }
    int HomeSlotOf(int slot) const { return roster->HomeIndex()[static_cast<size_t>(slot)]; }

    std::vector<Body> bodies;
    CharactersTestAccess::RosterScene scenePoints;
    UiInputField* inputField = nullptr;
    CharacterManager* roster = nullptr;
};

struct Counter {
    int calls = 0;
    void On() { ++calls; }
    void OnResult(bool v, Vector3) { ++calls, victory = v; }
    void OnDir(Vector3) { ++calls; }
    bool victory = true;
};

TEST_F(CharacterManagerTest, EachHomeWalksToACellAndItsTwoNeighboursOnTheRing) {
    MakeRoster(8);
    const int expected[8][3] = {{0, 1, 3}, {0, 1, 2}, {1, 2, 4}, {0, 3, 5}, {2, 4, 7}, {3, 5, 6}, {5, 6, 7}, {4, 6, 7}};
    for (int home = 0; home < 8; ++home) {
        const auto points = roster->GetOutDestinations(home);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(points[static_cast<size_t>(i)],
                      scenePoints.outDestinations[static_cast<size_t>(expected[home][i])])
                << "home " << home << " point " << i;
        }
    }
    for (int home : {-1, 8}) {
        for (Transform* t : roster->GetOutDestinations(home)) EXPECT_EQ(t, nullptr);
    }
}

TEST_F(CharacterManagerTest, GetRandomIntDealsAPermutation) {
    for (int draw = 0; draw < 20; ++draw) {
        std::vector<int> p = CharacterManager::GetRandomInt(8, 0, 8);
        std::sort(p.begin(), p.end());
        EXPECT_EQ(p, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    }
    EXPECT_TRUE(CharacterManager::GetRandomInt(0, 0, 0).empty());
    // More places than values cannot be filled: it stops at one of each instead of looping.
    EXPECT_EQ(CharacterManager::GetRandomInt(5, 0, 3).size(), 3u);
}

TEST_F(CharacterManagerTest, ALevelOfEightDealsEveryHomeAndNamesEverySlot) {
    MakeRoster(8);
    EXPECT_EQ(roster->Length(), 8);
    std::set<int> dealt;
    for (int slot = 0; slot < 8; ++slot) {
        const Body& b = bodies[static_cast<size_t>(slot)];
        EXPECT_TRUE(b.root->ActiveInHierarchy());
        const int h = HomeSlotOf(slot);
        dealt.insert(h);
        EXPECT_EQ(scenePoints.homes[static_cast<size_t>(h)]->CharacterIndex(), slot);
        EXPECT_EQ(b.character->MyHome(), scenePoints.homes[static_cast<size_t>(h)]);
        EXPECT_TRUE(
            Math::Approximately(b.Root()->Position(), scenePoints.homesTarget[static_cast<size_t>(h)]->Position()));
        EXPECT_EQ(b.renderer->GetColor("_Color"), scenePoints.chraracterColor[static_cast<size_t>(slot)]);
        EXPECT_EQ(b.label->Text(), b.character->ID);
    }
    EXPECT_EQ(dealt.size(), 8u);
    // Whatever the name field holds, the player is "我"; the bots keep their slot's name.
    EXPECT_EQ(bodies[0].character->ID, "我");
    EXPECT_EQ(bodies[1].character->ID, "噗噗");
    EXPECT_EQ(bodies[7].character->ID, "空空");
    EXPECT_EQ(roster->PlayerTransform(), bodies[0].Root());
    EXPECT_EQ(roster->GetPlayer(), bodies[0].character);
    EXPECT_EQ(scenePoints.homes[static_cast<size_t>(HomeSlotOf(0))]->MaterialNumber(),
              MyCharacter::PlayerHomeStartTotal);
    std::vector<int> index = roster->Index();
    std::sort(index.begin(), index.end());
    EXPECT_EQ(index, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));

    inputField->SetText("Another");
    roster->OnSetPlayerId();
    EXPECT_EQ(bodies[0].character->ID, "我");
}

TEST_F(CharacterManagerTest, AGoldStagePlaysTheLoneSlotAndLeavesTheOtherHomesAsTheyWere) {
    MakeRoster(8);
    for (Home* home : scenePoints.homes) home->SetMaterialNumber(7);
    BackToLobby(1);
    EXPECT_EQ(roster->Length(), 1);
    EXPECT_TRUE(bodies[0].root->ActiveInHierarchy());
    for (int slot = 1; slot < 8; ++slot) EXPECT_FALSE(bodies[static_cast<size_t>(slot)].root->ActiveInHierarchy());
    const int playerHome = HomeSlotOf(0);
    for (int h = 0; h < 8; ++h) {
        Home* home = scenePoints.homes[static_cast<size_t>(h)];
        if (h == playerHome) {
            EXPECT_EQ(home->MaterialNumber(), MyCharacter::PlayerHomeStartTotal);
        } else {
            EXPECT_EQ(home->MaterialNumber(), 7);
            EXPECT_FALSE(home->Indicator()->ActiveSelf());
        }
    }
}

TEST_F(CharacterManagerTest, LevelsReshuffleTheHomesButKeepColourAndName) {
    MakeRoster(8);
    std::set<int> playerHomes{HomeSlotOf(0)};
    for (int level = 0; level < 6; ++level) {
        BackToLobby(8);
        playerHomes.insert(HomeSlotOf(0));
        EXPECT_EQ(bodies[0].character->ID, "我");
        EXPECT_EQ(bodies[3].character->ID, "天天");
        EXPECT_EQ(bodies[3].renderer->GetColor("_Color"), scenePoints.chraracterColor[3]);
    }
    EXPECT_GT(playerHomes.size(), 2u);
}

// After a level with one character, a level with eight forwards every character's homecoming
// exactly once, and every character's delivery reaches the match events once; the player's result
// is forwarded once however many levels passed.
TEST_F(CharacterManagerTest, ForwardersReachEveryActiveCharacterOnce) {
    MatchEvents match;
    MakeRoster(1, &match);
    BackToLobby(1);
    BackToLobby(8);
    BackToLobby(8);
    Counter goals, results, dirs;
    Subscription goalWatch = roster->GoalHome.Subscribe(&goals, &Counter::On);
    Subscription resultWatch = roster->ResultEvent.Subscribe(&results, &Counter::OnResult);
    Subscription dirWatch = roster->InitDirEvent.Subscribe(&dirs, &Counter::OnDir);
    for (const Body& b : bodies) b.character->GoalHome.Invoke();
    EXPECT_EQ(goals.calls, 8);
    bodies[0].move->ResultEvent.Invoke(true);
    EXPECT_EQ(results.calls, 1);
    // Bots' results are not the match flow's business.
    bodies[1].character->ResultEvent.Invoke(true, Vector3(0));
    EXPECT_EQ(results.calls, 1);
    Step();
    EXPECT_EQ(dirs.calls, 1);

    struct BySlot {
        std::array<int, CharacterManager::SlotCount> seen{};
        void On(const Delivery& d) { ++seen.at(static_cast<size_t>(d.slot)); }
    } deliveries;
    Subscription deliveryWatch = match.PutItem.Subscribe(&deliveries, &BySlot::On);
    CharactersTestAccess::GameStart(*roster);
    for (const Body& b : bodies) {
        b.inventory->Put(MaterialKind::Iron);
        b.character->PutTheHome();
    }
    for (int n : deliveries.seen) EXPECT_EQ(n, 1);
}

TEST_F(CharacterManagerTest, MatchStartShowsOnlyThePlayersIndicatorAndTimeUpSendsEveryoneHome) {
    MakeRoster(8);
    CharactersTestAccess::GameStart(*roster);
    for (int slot = 0; slot < 8; ++slot) {
        EXPECT_TRUE(bodies[static_cast<size_t>(slot)].character->IsGameStart);
        Home* home = scenePoints.homes[static_cast<size_t>(HomeSlotOf(slot))];
        EXPECT_EQ(home->Indicator()->ActiveSelf(), slot == 0);
    }
    CharactersTestAccess::GameEnd(*roster);
    for (const Body& b : bodies) {
        EXPECT_TRUE(b.character->IsGameEnd);
        EXPECT_EQ(b.detect->Target(), b.detect->Home);
    }
}

TEST_F(CharacterManagerTest, OnlyWinnersCelebrateAndALosingPlayerIsToldItLost) {
    MakeRoster(8);
    Counter results;
    Subscription listening = roster->ResultEvent.Subscribe(&results, &Counter::OnResult);
    CharactersTestAccess::GameStart(*roster);
    CharactersTestAccess::GameEnd(*roster);
    bodies[2].character->SetIsVictory(true);
    CharactersTestAccess::Victory(*roster);
    EXPECT_TRUE(bodies[2].character->IsGoVictoryZone);
    EXPECT_EQ(bodies[2].detect->Target(), bodies[2].detect->VictoryTarget);
    EXPECT_FALSE(bodies[5].character->IsGoVictoryZone);
    EXPECT_FALSE(bodies[5].character->IsResult());
    EXPECT_EQ(results.calls, 1);
    EXPECT_FALSE(results.victory);
}

// Every delivery as the match events tell it: whose it was, and the home's total it left, which
// is the total that slot's home holds right then.
struct DeliveryWatch {
    CharacterManager* roster = nullptr;
    int calls = 0;
    int wrong = 0;
    void On(const Delivery& d) {
        ++calls;
        Home* home = roster->HomeOf(d.slot);
        if (!home || home->MaterialNumber() != d.homeTotal || d.Items() <= 0) ++wrong;
    }
};

// A whole match of eight on a laid-out field: bots pick up, deliver and strike; nobody counts as
// home before time-up, and everybody does, once, after it. What each carries always matches its
// stack, and every delivery reaches the match events with its slot and its home's new total.
TEST_F(CharacterManagerTest, AMatchOfEightEndsWithEveryoneHomeOnce) {
    MatchEvents match;
    MakeRoster(8, &match);
    Counter goals;
    DeliveryWatch puts{roster};
    Subscription goalWatch = roster->GoalHome.Subscribe(&goals, &Counter::On);
    Subscription putWatch = match.PutItem.Subscribe(&puts, &DeliveryWatch::On);
    WorldTestAccess::StartField(*field);
    CharactersTestAccess::GameStart(*roster);
    for (int frame = 0; frame < 60 * 25; ++frame) {
        Step();
        for (const Body& b : bodies) ASSERT_TRUE(StackMatchesCounts(*b.inventory)) << "frame " << frame;
    }
    EXPECT_EQ(goals.calls, 0);
    EXPECT_GT(puts.calls, 0);
    EXPECT_EQ(puts.wrong, 0);
    int delivered = 0;
    for (int slot = 1; slot < 8; ++slot)
        delivered += scenePoints.homes[static_cast<size_t>(HomeSlotOf(slot))]->MaterialNumber();
    EXPECT_GT(delivered, 0);

    WorldTestAccess::StopRespawn(*field);
    CharactersTestAccess::GameEnd(*roster);
    StepSeconds(15.0f);
    EXPECT_EQ(goals.calls, 8);
    for (const Body& b : bodies) EXPECT_EQ(b.inventory->MaterialNumber(), 0);
}

}  // namespace

namespace {

// The scene goes object by object, children first, in creation order: whatever went before,
// neither the roster nor a character reaches it.
class RosterTearDownTest : public CharacterManagerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RosterTearDownTest, TearingTheSceneDownReachesNothingAlreadyGone) {
    const bool stickFirst = GetParam();
    if (stickFirst) MakeStick();
    MakeRoster(8);
    if (!stickFirst) MakeStick();
    // A stick made after the first set-up gets the player's listeners at the next one.
    BackToLobby(8);
    ASSERT_GT(stick->TouchInputEvent.Count(), 0);
    CharactersTestAccess::GameStart(*roster);
    Step(30);
    SceneManager::Reset();
    SUCCEED();
}

INSTANTIATE_TEST_SUITE_P(Orders, RosterTearDownTest, ::testing::Bool());

// A component that raises the match events, as the match flow does.
class MatchSource : public Component, public MatchEvents {};

int MatchListeners(const MatchEvents& m) {
    return m.LobbyEvent.Count() + m.GameStartEvent.Count() + m.GameEndEvent.Count() + m.VictoryEvent.Count();
}

// The roster lets go of the match events when it goes before their source, and leaves a source
// that went first alone.
TEST_F(CharacterManagerTest, TheRosterLetsGoOfTheMatchEventsOfASourceStillThere) {
    auto* match = scene->CreateObject("Flow")->AddComponent<MatchSource>();
    MakeRoster(8, match);
    ASSERT_EQ(MatchListeners(*match), 4);
    GameObject::Destroy(roster->gameObject());
    Step();
    EXPECT_EQ(MatchListeners(*match), 0);
}

TEST_F(CharacterManagerTest, TheRosterLeavesAGoneSourceOfTheMatchEventsAlone) {
    GameObject* flow = scene->CreateObject("Flow");
    MakeRoster(8, flow->AddComponent<MatchSource>());
    GameObject::Destroy(flow);
    Step();
    GameObject::Destroy(roster->gameObject());
    Step();
    SUCCEED();
}

// The match flow's tear-down, while everything is still there, leaves no listener behind.
TEST_F(CharacterManagerTest, UnInitRemovesEveryListenerItAdded) {
    MakeStick();
    MakeRoster(8);
    const int touchesBefore = stick->TouchInputEvent.Count();
    ASSERT_GT(touchesBefore, 0);
    roster->UnInit();
    EXPECT_EQ(stick->TouchInputEvent.Count(), 0);
    for (const Body& b : bodies) {
        EXPECT_EQ(b.character->GoalHome.Count(), 0);
        EXPECT_EQ(b.move->ArriveHome.Count(), 0);
        EXPECT_EQ(b.character->Pick.Count(), 0);
    }
}

}  // namespace

namespace {

// A scene that hands the roster short arrays is a broken build: it says which array and plays
// nobody instead of reaching past the end.
TEST_F(CharactersFixture, AShortSceneArrayIsNamedAndNobodyIsPlaced) {
    CharactersTestAccess::RosterScene s;
    for (int slot = 0; slot < 8; ++slot) {
        Body b = MakeBody(slot == 0 ? CharacterType::Player : CharacterType::AI);
        s.characters.push_back(b.character);
        s.chraracterColor.push_back(Color(1, 1, 1, 1));
    }
    for (int h = 0; h < 7; ++h) {
        s.homes.push_back(WorldTestAccess::MakeHome(*scene));
        s.homesTarget.push_back(MakePoint(Vector3(0)));
        s.victoryTarget.push_back(MakePoint(Vector3(0)));
    }
    s.homesTarget.push_back(MakePoint(Vector3(0)));
    s.victoryTarget.push_back(MakePoint(Vector3(0)));
    for (int p = 0; p < 8; ++p) s.outDestinations.push_back(MakePoint(Vector3(0)));
    auto* roster = scene->CreateObject("Roster")->AddComponent<CharacterManager>();
    CharactersTestAccess::Wire(*roster, s);
    Log::SetQuiet(true);
    Log::StartCapture();
    roster->Init(nullptr, 8, pools, nullptr, nullptr, data, nullptr);
    std::vector<std::string> lines = Log::StopCapture();
    Log::SetQuiet(false);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("_homes holds 7 entries, expected 8"), std::string::npos) << lines[0];
    EXPECT_EQ(roster->Length(), 0);
    roster->Excute();
}

}  // namespace
