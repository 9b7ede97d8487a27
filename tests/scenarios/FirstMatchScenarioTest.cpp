// GCC 12 at -O3 reports a false overlap in std::string concatenation inlined from the expected texts.
#pragma GCC diagnostic ignored "-Wrestrict"
// What a first-time player is shown, on the real game scene played by the autoplay thumb: the
// move hint, the rank rows' totals, the result page's standing, the pause screen, and what the
// UI dump lists, all read through the dump where a player's bug report would read it.
#include <nlohmann/json.hpp>

#include <map>
#include <sstream>

#include "ScenarioFixture.h"
#include "characters/CharacterManager.h"
#include "characters/MyCharacter.h"
#include "navigation/DecisionManager.h"
#include "navigation/VirtualJoystick.h"
#include "platform/app/Focus.h"
#include "platform/render/Camera.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDump.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/Screen.h"
#include "presentation/GameUIManager.h"
#include "presentation/HudGuide.h"
#include "presentation/PauseMenu.h"
#include "presentation/UiBuilder.h"
#include "world/Home.h"

namespace {

struct DumpLine {
    std::string kind, text;
    float x = 0, y = 0, w = 0, h = 0, opacity = 0, px = 0;
};

// The dump, by element name (a repeated name keeps its last line).
std::map<std::string, DumpLine> Dump() {
    std::ostringstream out;
    UiDump::Write(out);
    std::istringstream in(out.str());
    std::map<std::string, DumpLine> lines;
    std::string line;
    std::getline(in, line);  // the screen
    while (std::getline(in, line)) {
        auto j = nlohmann::json::parse(line);
        DumpLine d;
        d.kind = j["kind"];
        d.text = j["text"];
        d.x = j["rect"][0];
        d.y = j["rect"][1];
        d.w = j["rect"][2];
        d.h = j["rect"][3];
        d.opacity = j["opacity"];
        if (j.contains("px")) d.px = j["px"];
        lines[j["name"].get<std::string>() + (d.kind == "world" ? "#" + std::to_string(lines.size()) : "")] = d;
    }
    return lines;
}

}  // namespace

class FirstMatchScenario : public ScenarioFixture {
protected:
    void SetUp() override {
        Screen::Reset();
        Screen::SetResolution(720, 1280, false);
    }
    void TearDown() override {
        ScenarioFixture::TearDown();
        Screen::Reset();
    }
    HudGuide* Guide() { return FindObjectOfType<HudGuide>(); }
    GameUIManager* Ui() { return FindObjectOfType<GameUIManager>(); }
    bool Playing() {
        MyCharacter* p = CharacterManager::Instance()->GetPlayer();
        return p && p->IsGameStart;
    }
};

TEST_F(FirstMatchScenario, TheMoveHintShowsOnLevelZeroUntilTheFirstDragAndNeverOnLevelTwo) {
    Start(1, 0);
    HudGuide* guide = Guide();
    ASSERT_NE(guide, nullptr);
    EXPECT_FALSE(guide->HintShown());  // the lobby
    // Through the countdown to "开始", where the thumb's first drag begins.
    ASSERT_TRUE(RunUntil([&] { return links->countDownText->text() == "2"; }, 10));
    EXPECT_TRUE(guide->HintShown());
    auto dump = Dump();
    ASSERT_TRUE(dump.count("Guide/MoveHint/Line"));
    EXPECT_EQ(dump["Guide/MoveHint/Line"].text, "按住拖动移动 · 松手攻击");
    EXPECT_EQ(dump["Guide/MoveHint/HeadStart"].text, "你的家从 50 起步");
    // It never takes a touch: what lies under the hand is not the hint.
    for (const char* part : {"MoveHint", "Hand", "Line"}) {
        GameObject* obj = SceneManager::ActiveScene()->Find(part);
        if (!obj || !obj->GetComponent<RectTransform>()) continue;
        GameObject* top = UiSystem::TopMost(obj->GetComponent<RectTransform>()->ScreenRect().Center());
        EXPECT_TRUE(!top || !top->transform()->IsChildOf(obj->transform())) << part;
    }

    VirtualJoystick* stick = VirtualJoystick::Instance();
    ASSERT_TRUE(
        RunUntil([&] { return stick->touched && stick->InputVectorDistance() >= HudGuide::FirstDragDistance; }, 10));
    App::Get().Frame(kStep);
    EXPECT_FALSE(guide->HintShown());
    // Gone for the rest of the level.
    bool again = false;
    RunUntil([&] { return !Playing(); }, 70, [&] { again |= guide->HintShown(); });
    EXPECT_FALSE(again);
}

TEST_F(FirstMatchScenario, LevelTwoShowsNoMoveHint) {
    Start(1, 2);
    HudGuide* guide = Guide();
    bool shown = false;
    RunUntil([&] { return Playing() && Time::Elapsed() > 8; }, 20, [&] { shown |= guide->HintShown(); });
    EXPECT_FALSE(shown);
}

// Every few seconds of play the rows' totals are those of the homes in the live order, best
// first, and never climb down the rows; the pieces count stays the Part's sum of kinds.
TEST_F(FirstMatchScenario, TheRankRowsTotalsFollowTheOrderOnScreen) {
    Start(2, 0);
    ASSERT_TRUE(RunUntil([&] { return Playing(); }, 10));
    DecisionManager* ranking = DecisionManager::Instance();
    int checks = 0;
    for (int s = 0; s < 11; ++s) {
        RunUntil([] { return false; }, 5);
        if (!Playing()) break;
        auto dump = Dump();
        int previous = 1 << 30;
        for (int r = 0; r < 3; ++r) {
            std::string row = "InGame/InGamePlay/RankUI/Rank" + std::to_string(r + 1);
            ASSERT_TRUE(dump.count(row + "/Total")) << row;
            int total = std::stoi(dump[row + "/Total"].text);
            Home* home = ranking->Rank()[static_cast<size_t>(r)]->MyHome();
            EXPECT_EQ(total, home->MaterialNumber()) << row;
            EXPECT_EQ(std::stoi(dump[row + "/Count"].text),
                      home->GoldNumber() + home->IronNumber() + home->StoneNumber() + home->WoodNumber());
            EXPECT_LE(total, previous) << row << " at " << Time::Elapsed();
            EXPECT_EQ(dump[row + "/Name"].text,
                      std::to_string(r + 1) + " " + ranking->Rank()[static_cast<size_t>(r)]->ID);
            previous = total;
        }
        ++checks;
    }
    EXPECT_GE(checks, 10);
}

// The result page names the player's place and lists every home's final total in the final
// order; labels stay readable at 405 x 720 on every page on the way.
TEST_F(FirstMatchScenario, TheResultPageShowsThePlaceAndTheFinalTotals) {
    Start(1, 0);
    float smallest = 1e9f;
    std::string smallestName;
    auto measure = [&] {
        for (auto& [name, d] : Dump()) {
            if (d.kind != "text" && d.kind != "world") continue;
            if (d.opacity < 0.5f || d.text.empty()) continue;
            if (d.px < smallest) {
                smallest = d.px;
                smallestName = name;
            }
        }
    };
    ASSERT_TRUE(RunUntil([&] { return Playing(); }, 10));
    RunUntil([] { return false; }, 20);
    measure();
    ASSERT_TRUE(RunUntil([&] { return links->resultGroup->Alpha() > 0.99f; }, 120));
    measure();
    EXPECT_GE(smallest, 12.0f) << smallestName;

    DecisionManager* ranking = DecisionManager::Instance();
    const auto& order = ranking->RankHomeList();
    ASSERT_EQ(order.size(), 8u);
    int place = -1;
    for (size_t i = 0; i < order.size(); ++i) {
        if (order[i]->CharacterIndex() == 0) place = static_cast<int>(i);
    }
    auto dump = Dump();
    EXPECT_EQ(Ui()->PlayerPlace(), place);
    EXPECT_EQ(dump["Result/PlaceText"].text, "第 " + std::to_string(place + 1) + " 名");
    for (size_t i = 0; i < order.size(); ++i) {
        std::string row = "Result/Standing/Place" + std::to_string(i + 1);
        const MyCharacter* owner =
            CharacterManager::Instance()->Characters()[static_cast<size_t>(order[i]->CharacterIndex())];
        EXPECT_EQ(dump[row + "/Name"].text, std::to_string(i + 1) + " " + owner->ID);
        EXPECT_EQ(dump[row + "/Total"].text, std::to_string(order[i]->MaterialNumber()));
    }
    EXPECT_EQ(dump["Result/ResultText"].text, place <= 2 ? "Victory" : "Defeat");
    // Continue is the big button, the rewarded video the smaller one.
    EXPECT_GT(dump["Result/ContinueButton"].w * dump["Result/ContinueButton"].h,
              dump["Result/AdsButton"].w * dump["Result/AdsButton"].h);
}

// Pause holds the clock, the play clock's sequence, a running "WaitIdle" and every tween until
// resume; the focus-loss path opens the same screen; during the finale's cuts there is none.
TEST_F(FirstMatchScenario, PauseFreezesTheClockAndAWaitIdleUntilResume) {
    Start(1, 0);
    MyCharacter* player = CharacterManager::Instance()->GetPlayer();
    PauseMenu* pause = Ui()->Pause();
    ASSERT_NE(pause, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Playing() && player->IsCoroutineRunning("WaitIdle"); }, 40));
    CharacterState state = player->GetState();
    float at = Time::Elapsed();
    std::string clock = links->timeText->text();

    // The player leaves the game: the pause screen opens.
    Focus::Lost();
    EXPECT_TRUE(pause->IsPaused());
    EXPECT_TRUE(Time::Paused());
    EXPECT_EQ(Dump()["Pause/Panel/Title"].text, "已暂停");
    Focus::Gained();  // coming back does not resume by itself
    RunUntil([] { return false; }, 3);
    EXPECT_TRUE(pause->IsPaused());
    EXPECT_FLOAT_EQ(Time::Elapsed(), at);
    EXPECT_EQ(links->timeText->text(), clock);
    EXPECT_TRUE(player->IsCoroutineRunning("WaitIdle"));
    EXPECT_EQ(player->GetState(), state);

    // Resume through its button, as a touch would.
    GameObject* resume = SceneManager::ActiveScene()->Find("ResumeButton");
    ASSERT_NE(resume, nullptr);
    resume->GetComponent<Button>()->Click();
    EXPECT_FALSE(pause->IsPaused());
    EXPECT_TRUE(RunUntil([&] { return !player->IsCoroutineRunning("WaitIdle"); }, 3));
    EXPECT_GT(Time::Elapsed(), at);
    EXPECT_TRUE(RunUntil([&] { return links->timeText->text() != clock; }, 2));

    // The finale's curtain: no pause screen; a focus loss only holds the clock until it returns.
    Ui()->ActiveCurtainCall(true, 0);
    pause->Pause();
    EXPECT_FALSE(pause->IsPaused());
    Focus::Lost();
    EXPECT_FALSE(pause->IsPaused());
    EXPECT_TRUE(Time::Paused());
    Focus::Gained();
    EXPECT_FALSE(Time::Paused());
}

// A strike shakes only the drawn frame, for at most 0.15 s; a delivery raises "+N" over the home
// with N the items it counted; a stunned character glows for a moment.
TEST_F(FirstMatchScenario, StrikesAndDeliveriesGiveFeedback) {
    Start(1, 0);
    CharacterManager* roster = CharacterManager::Instance();
    MyCharacter* player = roster->GetPlayer();
    Home* home = nullptr;
    float lastHit = -10;
    int shakes = 0, lateShakes = 0, rises = 0, flashes = 0;
    int before = 0;
    struct Hit {
        float* at;
        void On() { *at = Time::Elapsed(); }
    } hit{&lastHit};
    Subscription listening = player->AttackEvent.Subscribe(&hit, &Hit::On);
    Subscription listening2 = player->StunEvent.Subscribe(&hit, &Hit::On);
    ASSERT_TRUE(RunUntil([&] { return Playing(); }, 10));
    home = player->MyHome();
    before = home->MaterialNumber();
    RunUntil([&] { return !Playing(); }, 70,
             [&] {
                 Camera* camera = Camera::Main();
                 if (glm::length(camera->RenderOffset) > 0) {
                     ++shakes;
                     if (Time::Elapsed() - lastHit > HudGuide::ShakeSeconds + 1e-4f) ++lateShakes;
                 }
                 if (home->MaterialNumber() > before) {
                     std::string expected = "+" + std::to_string(home->MaterialNumber() - before);
                     bool found = false;
                     for (auto& [name, d] : Dump()) found |= name.rfind("Guide/Rise", 0) == 0 && d.text == expected;
                     EXPECT_TRUE(found) << expected;
                     ++rises;
                     before = home->MaterialNumber();
                 }
                 for (MyCharacter* c : roster->Characters()) {
                     std::vector<SkinnedMeshRenderer*> bodies;
                     c->gameObject()->GetComponentsInChildren(bodies);
                     if (!bodies.empty() && bodies[0]->GetColor("_EmissionColor").r > 0.1f) ++flashes;
                 }
             });
    listening.End();
    listening2.End();
    EXPECT_GT(shakes, 0);
    EXPECT_EQ(lateShakes, 0);
    EXPECT_GT(rises, 0);
    EXPECT_GT(flashes, 0);
}

// With a notch and a home bar (the screen's safe-area insets), the home arrow at the screen's edge
// keeps inside the safe area and above the banner strip along the bottom edge.
TEST_F(FirstMatchScenario, TheHomeArrowKeepsInsideTheSafeAreaAndAboveTheBanner) {
    Screen::SetSafeInsets(40, 20, 30, 20);
    Start(1, 0);
    ScreenInsets safe = Screen::SafeInsets();
    ASSERT_GT(safe.top, 0);
    HudGuide* guide = Guide();
    GameObject* arrow = guide ? guide->Wired().edgeArrow : nullptr;
    ASSERT_NE(arrow, nullptr);
    auto* rect = arrow->GetComponent<RectTransform>();
    int shown = 0, outside = 0;
    float lowest = 1e9f;
    RunUntil([&] { return !Playing() && Time::Elapsed() > 20; }, 70,
             [&] {
                 if (!guide->EdgeArrowShown()) return;
                 ++shown;
                 UiRect r = rect->ScreenRect();
                 float banner = UiPalette::BottomBannerHeight * rect->ScaleFactor();
                 lowest = std::min(lowest, r.min.y);
                 if (r.min.x < safe.left || r.max.x > static_cast<float>(Screen::Width()) - safe.right ||
                     r.min.y < safe.bottom + banner || r.max.y > static_cast<float>(Screen::Height()) - safe.top)
                     ++outside;
             });
    EXPECT_GT(shown, 0);
    EXPECT_EQ(outside, 0) << "lowest edge " << lowest;
}
