#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/app/Focus.h"
#include "platform/input/Input.h"
#include "platform/time/Time.h"
#include "platform/ui/UiDump.h"
#include "presentation/PauseMenu.h"
#include "scenes/StartupViews.h"
#include "platform/window/Screen.h"
#include "presentation/PresentationFixture.h"

namespace {

using A = UiTestAccess;


class GameUIManagerTest : public PresentationFixture {
protected:
    void ExpectPage(UIPageLevel p, float alpha, bool catches) {
        EXPECT_NEAR(Group(p)->Alpha(), alpha, 1e-4) << "page " << static_cast<int>(p);
        EXPECT_EQ(Group(p)->BlocksRaycasts(), catches) << "page " << static_cast<int>(p);
    }
};

TEST_F(GameUIManagerTest, InitShowsTheLobbyAtOnceWithTheClockAndCoins) {
    ExpectPage(UIPageLevel::Start, 1, true);
    for (UIPageLevel p : {UIPageLevel::InGame, UIPageLevel::InGameCountDown, UIPageLevel::InGamePlay, UIPageLevel::Result}) {
        ExpectPage(p, 0, false);
    }
    EXPECT_EQ(A::TimeText(ui)->text(), "60");
    EXPECT_EQ(A::CoinText(ui)->text(), "0");
    EXPECT_FLOAT_EQ(A::Curtain(ui)->GetColor().a, 0.0f);
    EXPECT_FALSE(A::Curtain(ui)->RaycastTarget());
    ASSERT_NE(ui->ID(), nullptr);
}

TEST_F(GameUIManagerTest, PagesFollowTheMatch) {
    // Start button: touches blocked everywhere, alphas unchanged.
    ui->Block();
    for (CanvasGroup* g : ui->CanvasGroupList()) EXPECT_FALSE(g->BlocksRaycasts());
    EXPECT_FLOAT_EQ(Group(UIPageLevel::Start)->Alpha(), 1.0f);

    // The in-game page fades in; the pages after it keep their state.
    Group(UIPageLevel::Result)->SetAlpha(0.3f);
    ui->GameStart(0.2f);
    StepSeconds(0.25f);
    ExpectPage(UIPageLevel::Start, 0, false);
    ExpectPage(UIPageLevel::InGame, 1, true);
    EXPECT_NEAR(Group(UIPageLevel::Result)->Alpha(), 0.3f, 1e-4);

    ui->GameCountDown(0.5f);
    ExpectPage(UIPageLevel::Result, 0, false);  // at once
    StepSeconds(0.55f);
    ExpectPage(UIPageLevel::InGameCountDown, 1, true);
    ExpectPage(UIPageLevel::InGamePlay, 0, false);

    // The play page cross-fades after half a second.
    ui->GamePlay(0.5f);
    StepSeconds(0.4f);
    EXPECT_NEAR(Group(UIPageLevel::InGamePlay)->Alpha(), 0.0f, 1e-4);
    EXPECT_NEAR(Group(UIPageLevel::InGameCountDown)->Alpha(), 1.0f, 1e-4);
    StepSeconds(0.7f);
    ExpectPage(UIPageLevel::InGameCountDown, 0, false);
    ExpectPage(UIPageLevel::InGamePlay, 1, true);

    // Time up: the in-game page fades out and still catches touches; nothing else changes.
    ui->OffGroup(UIPageLevel::InGame, 0.5f, 0);
    StepSeconds(0.55f);
    ExpectPage(UIPageLevel::InGame, 0, true);
    ExpectPage(UIPageLevel::InGamePlay, 1, true);

    // Result, then back to the lobby.
    ui->GameResult(true, 0.5f, 1.0f);
    StepSeconds(1.0f);
    EXPECT_NEAR(Group(UIPageLevel::Result)->Alpha(), 0.0f, 1e-4);  // still waiting for the delay
    StepSeconds(0.6f);
    ExpectPage(UIPageLevel::Result, 1, true);
    ExpectPage(UIPageLevel::InGame, 0, false);
    ExpectPage(UIPageLevel::InGamePlay, 0, false);

    ui->Lobby(1, 0.2f);
    StepSeconds(0.25f);
    ExpectPage(UIPageLevel::Start, 1, true);
    ExpectPage(UIPageLevel::Result, 0, false);
    EXPECT_EQ(ui->CurrentLevel(), 1);
}

TEST_F(GameUIManagerTest, CountDownFadesEachNumberInAndOutAndZeroSaysGo) {
    UiText* t = A::CountDownText(ui);
    ui->CountDown(3);
    EXPECT_EQ(t->text(), "3");
    EXPECT_FLOAT_EQ(t->GetColor().a, 0.0f);
    StepSeconds(0.45f);
    EXPECT_NEAR(t->GetColor().a, 1.0f, 1e-3);
    StepSeconds(0.47f);
    EXPECT_NEAR(t->GetColor().a, 0.0f, 1e-3);
    ui->CountDown(0);
    EXPECT_EQ(t->text(), "开始");
    StepSeconds(0.45f);
    EXPECT_NEAR(t->GetColor().a, 1.0f, 1e-3);
}

TEST_F(GameUIManagerTest, ClockShowsTheShortestDecimalForm) {
    const std::pair<float, const char*> cases[] = {{60, "60"}, {59.5f, "59.5"}, {30, "30"}, {0, "0"}};
    for (auto [time, text] : cases) {
        ui->CheckTime(time);
        EXPECT_EQ(A::TimeText(ui)->text(), text);
    }
}

TEST_F(GameUIManagerTest, CurtainFadesAndCatchesTouchesOnlyWhileClosed) {
    ui->ActiveCurtainCall(true, 0.5f);
    EXPECT_TRUE(A::Curtain(ui)->RaycastTarget());
    StepSeconds(0.55f);
    EXPECT_NEAR(A::Curtain(ui)->GetColor().a, 1.0f, 1e-4);
    ui->ActiveCurtainCall(false, 0.5f);
    EXPECT_FALSE(A::Curtain(ui)->RaycastTarget());
    StepSeconds(0.55f);
    EXPECT_NEAR(A::Curtain(ui)->GetColor().a, 0.0f, 1e-4);
}

TEST_F(GameUIManagerTest, ResultShowsTheOutcomeAndAsksForTheResultAdverts) {
    ui->GameResult(false, 0.5f, 1.0f);
    EXPECT_EQ(A::ResultText(ui)->text(), "Defeat");
    EXPECT_FALSE(A::WinLogo(ui)->ActiveSelf());
    EXPECT_TRUE(A::LoseLogo(ui)->ActiveSelf());
    EXPECT_EQ(sdk->Count("HideBanner"), 1);
    EXPECT_EQ(sdk->Count("ShowBigNative"), 1);
    EXPECT_EQ(sdk->Count("ShowInter"), 0);
    StepSeconds(2.05f);
    EXPECT_EQ(sdk->Count("ShowInter"), 1);

    ui->GameResult(true, 0.5f, 1.0f);
    EXPECT_EQ(A::ResultText(ui)->text(), "Victory");
    EXPECT_TRUE(A::WinLogo(ui)->ActiveSelf());
    EXPECT_FALSE(A::LoseLogo(ui)->ActiveSelf());
}

// The chapter bar: nodes lit up to the level's place, the gauge, the chapter numbers, and the
// move after a win.
struct StageCase {
    int level;
    bool win;
    float gaugeBefore, gaugeAfter;
    int litAfter;  // node lit by the win (-1: none)
    const char* chapterAfter[2];
};

class StageBarTest : public PresentationFixture, public ::testing::WithParamInterface<StageCase> {
protected:
    bool Reached(int p) {
        UiImage* n = A::Node(ui, p);
        return n->GetSprite() == A::ReachedSprite(ui, 0) && n->GetColor() == A::ReachedColor(ui, 0);
    }
};

TEST_P(StageBarTest, DrawsTheBarAndMovesItOnAfterAWin) {
    const StageCase& c = GetParam();
    ParticleSystem* effects[8];
    for (int p = 0; p < 8; ++p) {
        effects[p] = scene->CreateObject("Effect")->AddComponent<ParticleSystem>();
        effects[p]->Stop(true);
        A::SetStageParticle(ui, p, effects[p]);
    }
    SpriteId goldPicture = A::Node(ui, 4)->GetSprite();
    A::SetCurrentLevel(ui, c.level);
    ui->GameResult(c.win, 0.5f, 1.0f);

    int place = c.level % 8;
    for (int p = 1; p < 8; ++p) {
        if (p == 4) continue;
        EXPECT_EQ(Reached(p), p <= place) << "node " << p;
    }
    EXPECT_NEAR(A::Gauge(ui)->Value(), c.gaugeBefore, 1e-4);

    // The bar moves 1.5 s after the result, over half a second.
    StepSeconds(1.5f + 0.55f);
    EXPECT_NEAR(A::Gauge(ui)->Value(), c.gaugeAfter, 1e-4);
    for (int p = 0; p < 8; ++p) EXPECT_EQ(effects[p]->IsPlaying(), p == c.litAfter) << "effect " << p;
    if (c.litAfter >= 0) {
        EXPECT_TRUE(Reached(c.litAfter));
    }
    EXPECT_EQ(A::Node(ui, 4)->GetSprite(), goldPicture);
    EXPECT_EQ(A::StageText(ui, 0)->text(), c.chapterAfter[0]);
    EXPECT_EQ(A::StageText(ui, 1)->text(), c.chapterAfter[1]);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, StageBarTest,
    ::testing::Values(StageCase{0, true, 0.0f, 0.125f, 1, {"1", "2"}},    // first level: node 1 lights
                      StageCase{0, false, 0.0f, 0.0f, -1, {"1", "2"}},    // a loss moves nothing
                      StageCase{3, true, 0.375f, 0.5f, -1, {"1", "2"}},   // onto the gold stage: no effect
                      StageCase{7, true, 0.875f, 0.0f, -1, {"2", "3"}},   // chapter complete: refills and advances
                      StageCase{7, false, 0.875f, 0.875f, -1, {"1", "2"}},
                      StageCase{13, true, 0.625f, 0.75f, 6, {"2", "3"}}));

// Continue pressed before the bar has moved (the result's 1.5 s wait): the lobby draws the bar
// for the next level and nothing moves it further, at a first level and at a chapter's end.
class QuickContinueTest : public StageBarTest {};

TEST_P(QuickContinueTest, TheLobbyBarStaysWhereTheNextLevelPutsIt) {
    const StageCase& c = GetParam();
    for (bool ads : {false, true}) {
        A::SetCurrentLevel(ui, c.level);
        ui->GameResult(c.win, 0.5f, 1.0f);
        StepSeconds(0.7f);
        int next = c.level + 1;
        if (ads) {
            ui->AdsLobby(next, 0.2f);
        } else {
            ui->Lobby(next, 0.2f);
        }
        StepSeconds(3.0f);
        EXPECT_NEAR(A::Gauge(ui)->Value(), 0.125f * static_cast<float>(next % 8), 1e-4) << (ads ? "AdsLobby" : "Lobby");
        for (int p = 1; p < 8; ++p) {
            if (p != 4) {
                EXPECT_EQ(Reached(p), p <= next % 8) << "node " << p;
            }
        }
        EXPECT_EQ(A::StageText(ui, 0)->text(), c.chapterAfter[0]);
        EXPECT_EQ(A::StageText(ui, 1)->text(), c.chapterAfter[1]);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, QuickContinueTest,
                         ::testing::Values(StageCase{0, true, 0.0f, 0.125f, 1, {"1", "2"}},
                                           StageCase{7, true, 0.875f, 0.0f, -1, {"2", "3"}}));

TEST_F(GameUIManagerTest, SetStageAtTheLastPlaceLeavesNoNodeUnlit) {
    A::SetCurrentLevel(ui, 7);
    A::SetStage(ui);
    for (int p : {1, 2, 3, 5, 6, 7}) EXPECT_EQ(A::Node(ui, p)->GetSprite(), A::ReachedSprite(ui, 0));
    for (int p : {1, 2, 3, 5, 6, 7}) EXPECT_EQ(A::Node(ui, p)->GetColor(), A::ReachedColor(ui, 0));
}

TEST_F(GameUIManagerTest, RankRowsShowPlaceNameCountAndMovement) {
    int keys[4];
    auto entry = [&](int k, const char* name, int total) {
        GameUIManager::RankEntry e;
        e.key = &keys[k];
        e.id = name;
        e.goldNumber = total;
        e.woodNumber = 1;
        return e;
    };
    auto marker = [&](int row) {
        RankDisplay* d = A::Row(ui, row);
        GameObject* row_ = d->gameObject();
        auto on = [&](const char* n) { return row_->transform()->Find(n)->gameObject()->ActiveSelf(); };
        if (on("Up") && !on("Down") && !on("Same")) return 'u';
        if (!on("Up") && on("Down") && !on("Same")) return 'd';
        if (!on("Up") && !on("Down") && on("Same")) return 's';
        return '?';
    };
    auto text = [&](int row, const char* child) {
        return A::Row(ui, row)->gameObject()->transform()->Find(child)->gameObject()->GetComponent<UiText>()->text();
    };

    // First refresh: no earlier ranking, every row neutral.
    std::vector<GameUIManager::RankEntry> now = {entry(0, "我", 9), entry(1, "噗噗", 4), entry(2, "可可", 2), entry(3, "天天", 0)};
    ui->RankEntries(now, {});
    EXPECT_EQ(text(0, "Name"), "1 我");
    EXPECT_EQ(text(0, "Count"), "10");
    EXPECT_EQ(text(2, "Name"), "3 可可");
    for (int r = 0; r < 3; ++r) EXPECT_EQ(marker(r), 's');

    // 噗噗 overtakes 我; 可可 keeps third; 天天 (fourth) is not shown.
    std::vector<const void*> prev = {&keys[0], &keys[1], &keys[2], &keys[3]};
    std::vector<GameUIManager::RankEntry> later = {entry(1, "噗噗", 20), entry(0, "我", 9), entry(2, "可可", 2), entry(3, "天天", 0)};
    ui->RankEntries(later, prev);
    EXPECT_EQ(text(0, "Name"), "1 噗噗");
    EXPECT_EQ(marker(0), 'u');
    EXPECT_EQ(marker(1), 'd');
    EXPECT_EQ(marker(2), 's');

    // A gold stage has one character: only the first row is written.
    ui->RankEntries({entry(0, "我", 3)}, {&keys[0]});
    EXPECT_EQ(text(0, "Name"), "1 我");
    EXPECT_EQ(text(1, "Name"), "2 我");  // left as it was
}

TEST_F(GameUIManagerTest, AdsLobbyGrantsThisMatchsCoinsASecondTime) {
    data->OnGameStart();
    data->SetCoin(25);
    ui->AdsLobby(3, 0);
    EXPECT_EQ(data->GetCoin(), 50);
    EXPECT_EQ(A::CoinText(ui)->text(), "50");
    EXPECT_EQ(ui->CurrentLevel(), 3);
}

TEST_F(GameUIManagerTest, CostumeTabsShowOnePanelAtATime) {
    ui->OpenCostume();
    ASSERT_TRUE(A::Costume(ui)->ActiveSelf());
    const auto& tabs = A::CostumeTabs(ui);
    const auto& panels = A::CostumePanels(ui);
    ASSERT_EQ(tabs.size(), 3u);
    // Press the third tab's button with the thumb.
    Step();
    Tap(CenterOf(tabs[2]->transform()->Parent()->gameObject()->GetComponent<Button>()));
    for (size_t k = 0; k < tabs.size(); ++k) {
        EXPECT_EQ(tabs[k]->ActiveSelf(), k == 2);
        EXPECT_EQ(panels[k]->ActiveSelf(), k == 2);
    }
    ui->CloseCostume();
    EXPECT_FALSE(A::Costume(ui)->ActiveSelf());
    ui->OpenCostume();
    EXPECT_TRUE(tabs[0]->ActiveSelf());
}

}  // namespace

namespace {

class LobbyStageBarTest : public PresentationFixture {};

TEST_F(LobbyStageBarTest, TheLobbyDrawsTheBarForTheLevelAboutToBePlayed) {
    ui->Lobby(13, 0);
    EXPECT_NEAR(A::Gauge(ui)->Value(), 0.625f, 1e-4);
    EXPECT_EQ(A::StageText(ui, 0)->text(), "2");
    EXPECT_EQ(A::Node(ui, 5)->GetSprite(), A::ReachedSprite(ui, 0));
    EXPECT_EQ(A::Node(ui, 6)->GetColor(), A::ReachedColor(ui, 1));
}

}  // namespace

namespace {

struct PlaceCase {
    int playerPlace;  // -1: the player is not in the list
    int homes;
    const char* placeText;
};

class StandingTest : public PresentationFixture, public ::testing::WithParamInterface<PlaceCase> {};

// The result page's place line and final totals, for a win, a loss, a last place and a gold
// stage's single home.
TEST_P(StandingTest, ThePlaceLineAndTheRowsFollowTheFinalOrder) {
    const PlaceCase& c = GetParam();
    const char* names[8] = {"噗噗", "可可", "天天", "兔兔", "图图", "团团", "空空", "小八"};
    std::vector<GameUIManager::StandingEntry> order;
    for (int i = 0; i < c.homes; ++i) {
        GameUIManager::StandingEntry e;
        e.isPlayer = i == c.playerPlace;
        e.id = e.isPlayer ? std::string_view("我") : std::string_view(names[i]);
        e.total = 100 - 10 * i;
        e.color = Color(0.1f * static_cast<float>(i), 0.5f, 0.5f, 1);
        order.push_back(e);
    }
    ui->FinalStanding(order);
    EXPECT_EQ(ui->PlayerPlace(), c.playerPlace);
    EXPECT_EQ(A::PlaceText(ui)->gameObject()->ActiveSelf(), c.playerPlace >= 0);
    if (c.playerPlace >= 0) {
        EXPECT_EQ(A::PlaceText(ui)->text(), c.placeText);
    }
    for (int i = 0; i < GameUIManager::StandingRows; ++i) {
        const auto& row = A::Standing(ui, i);
        ASSERT_EQ(row.row->ActiveSelf(), i < c.homes) << "row " << i;
        if (i >= c.homes) continue;
        std::string name = std::to_string(i + 1) + " " + std::string(order[static_cast<size_t>(i)].id);
        EXPECT_EQ(row.name->text(), name);
        EXPECT_EQ(row.total->text(), std::to_string(100 - 10 * i));
        EXPECT_EQ(row.swatch->GetColor(), order[static_cast<size_t>(i)].color);
    }
}

INSTANTIATE_TEST_SUITE_P(Places, StandingTest,
                         ::testing::Values(PlaceCase{0, 8, "第 1 名 · 1st place"}, PlaceCase{1, 8, "第 2 名 · 2nd place"},
                                           PlaceCase{2, 8, "第 3 名 · 3rd place"}, PlaceCase{4, 8, "第 5 名 · 5th place"},
                                           PlaceCase{7, 8, "第 8 名 · 8th place"}, PlaceCase{0, 1, "第 1 名 · 1st place"},
                                           PlaceCase{-1, 3, ""}));

}  // namespace

// The lobby as a bug report's --dump-ui sees it: a screen line, then each visible element with
// its text, window rectangle and opacity; every label at least 12 pixels high at 405 x 720.
TEST_F(GameUIManagerTest, TheUiDumpListsTheLobby) {
    Screen::SetWindowSize(405, 720);
    std::ostringstream out;
    int lines = UiDump::Write(out);
    std::istringstream in(out.str());
    std::string line;
    std::getline(in, line);
    auto head = nlohmann::json::parse(line);
    EXPECT_EQ(head["screen"], nlohmann::json({720, 1280}));
    EXPECT_EQ(head["window"], nlohmann::json({405, 720}));
    std::map<std::string, nlohmann::json> byName;
    int count = 0;
    while (std::getline(in, line)) {
        auto j = nlohmann::json::parse(line);
        byName[j["name"]] = j;
        ++count;
        if (j["kind"] == "text" && !j["text"].get<std::string>().empty()) {
            EXPECT_GE(j["px"].get<float>(), 12.0f) << j["name"];
        }
        EXPECT_GT(j["opacity"].get<float>(), 0.0f);
    }
    EXPECT_EQ(count, lines);
    ASSERT_TRUE(byName.count("Start/StartButton/Label"));
    EXPECT_EQ(byName["Start/StartButton/Label"]["text"], "开始游戏");
    EXPECT_EQ(byName["Start/Title"]["text"], "搬运大作战");
    EXPECT_EQ(byName["Start/Coins/CoinText"]["text"], "0");
    // The start button sits low in the window, in window pixels from the top left.
    auto rect = byName["Start/StartButton"]["rect"];
    EXPECT_NEAR(rect[0].get<float>(), (405 - 440 * 0.5625f) / 2, 0.2f);
    EXPECT_NEAR(rect[1].get<float>() + rect[3].get<float>(), 720 - 200 * 0.5625f, 0.2f);
    // Hidden pages are not listed.
    EXPECT_FALSE(byName.count("Result/ResultText"));
    EXPECT_FALSE(byName.count("Pause"));
}

// For its three seconds the age tip covers neither the title nor the countdown, nor a control
// of the lobby or the HUD.
TEST_F(GameUIManagerTest, TheAgeTipCoversNoTitleCountdownOrControl) {
    GameObject* tip = StartupViews::AgeTip(*scene, scene->Find("Canvas")->transform());
    UiRect tipRect = tip->GetComponent<RectTransform>()->ScreenRect();
    for (const char* other : {"Title", "CountDownText", "Coins", "StartButton", "SettingButton", "PauseButton", "Clock", "RankUI"}) {
        GameObject* obj = scene->Find(other);
        ASSERT_NE(obj, nullptr) << other;
        UiRect r = obj->GetComponent<RectTransform>()->ScreenRect();
        bool overlap = tipRect.min.x < r.max.x && r.min.x < tipRect.max.x && tipRect.min.y < r.max.y && r.min.y < tipRect.max.y;
        EXPECT_FALSE(overlap) << other;
    }
}

// The pause screen on the game's screens: its HUD button and Escape open it, the clock and the
// tweens stand still, Escape or its resume button close it; leaving the game opens it too, and
// coming back leaves it open. With the curtain drawn there is none, and a focus loss only holds
// the clock until the focus returns.
TEST_F(GameUIManagerTest, PauseOpensFromTheButtonEscapeAndFocusLoss) {
    PauseMenu* pause = ui->Pause();
    ASSERT_NE(pause, nullptr);
    GameObject* overlay = A::PauseOverlay(pause);
    ASSERT_NE(overlay, nullptr);
    ui->GameStart(0);
    Step(2);
    Tap(CenterOf(scene->Find("PauseButton")->GetComponent<RectTransform>()));
    EXPECT_TRUE(pause->IsPaused());
    EXPECT_TRUE(overlay->ActiveSelf());
    float at = Time::Elapsed();
    ui->CountDown(3);
    float alpha = A::CountDownText(ui)->GetColor().a;
    Step(30);
    EXPECT_FLOAT_EQ(Time::Elapsed(), at);
    EXPECT_FLOAT_EQ(A::CountDownText(ui)->GetColor().a, alpha);
    // The sound switches work while paused and are the saved settings.
    Tap(CenterOf(overlay->transform()->Find("Panel")->Find("Fx")->Find("Toggle")->gameObject()->GetComponent<RectTransform>()));
    EXPECT_FALSE(data->GetFx());
    EXPECT_TRUE(overlay->transform()->Find("Panel")->Find("Fx")->Find("Toggle")->Find("Off")->gameObject()->ActiveSelf());
    thumb->PressKey(Key::Escape);
    Step(1);
    thumb->ReleaseKey(Key::Escape);
    EXPECT_FALSE(pause->IsPaused());
    EXPECT_FALSE(overlay->ActiveSelf());
    Step(1);
    EXPECT_GT(Time::Elapsed(), at);

    thumb->PressKey(Key::Escape);
    Step(1);
    thumb->ReleaseKey(Key::Escape);
    EXPECT_TRUE(pause->IsPaused());
    Tap(CenterOf(overlay->transform()->Find("Panel")->Find("ResumeButton")->gameObject()->GetComponent<RectTransform>()));
    EXPECT_FALSE(pause->IsPaused());

    Focus::Lost();
    EXPECT_TRUE(pause->IsPaused());
    Focus::Gained();
    EXPECT_TRUE(pause->IsPaused());
    pause->Resume();

    ui->ActiveCurtainCall(true, 0);
    Focus::Lost();
    EXPECT_FALSE(pause->IsPaused());
    EXPECT_TRUE(Time::Paused());
    Focus::Gained();
    EXPECT_FALSE(Time::Paused());
}
