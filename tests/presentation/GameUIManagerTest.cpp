/*
 * Drives the screens through the UI manager's own calls on the headless engine and checks what the
 * pages, labels, logos and advert requests look like afterwards. The fixture builds the real tree
 * and initialises it at level 0; a test then asks for a page change, steps the clock a little past
 * the fade and reads alpha and touch blocking. The long page test is one chain, so each change
 * starts from the state the one before it left. The standing tests feed in a final order and read
 * back the place line, the panel size and the rows.
 */
#include <gtest/gtest.h>

#include "presentation/GameStrings.h"

#include "presentation/PresentationFixture.h"

namespace {

using A = UiTestAccess;

class GameUIManagerTest : public PresentationFixture {
protected:
    // Alpha and touch blocking are checked separately because they can disagree: a page closed
    // with OffGroup ends at alpha 0 and still catches touches. The page number goes into the
    // message because a failure is reported at these lines, whichever call caused it.
    void ExpectPage(UIPageLevel p, float alpha, bool catches) {
        EXPECT_NEAR(Group(p)->Alpha(), alpha, 1e-4) << "page " << static_cast<int>(p);
        EXPECT_EQ(Group(p)->BlocksRaycasts(), catches) << "page " << static_cast<int>(p);
    }
};

TEST_F(GameUIManagerTest, InitShowsTheLobbyAtOnceWithTheClockAndCoins) {
    ExpectPage(UIPageLevel::Start, 1, true);
    // A page at alpha 0 that still blocked raycasts could swallow taps meant for the lobby, so
    // both values have to be off.
    for (UIPageLevel p :
         {UIPageLevel::InGame, UIPageLevel::InGameCountDown, UIPageLevel::InGamePlay, UIPageLevel::Result}) {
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
    // Block touches only the raycast flag. The alpha check after the loop proves that the lobby
    // stays fully drawn while it no longer answers.
    for (CanvasGroup* g : ui->CanvasGroupList()) EXPECT_FALSE(g->BlocksRaycasts());
    EXPECT_FLOAT_EQ(Group(UIPageLevel::Start)->Alpha(), 1.0f);

    // The in-game page fades in; the pages after it keep their state.
    Group(UIPageLevel::Result)->SetAlpha(0.3f);
    // The steps run slightly longer than the fades (0.25 s for a 0.2 s fade) so that the alphas
    // are read at their final values.
    ui->GameStart(0.2f);
    StepSeconds(0.25f);
    ExpectPage(UIPageLevel::Start, 0, false);
    ExpectPage(UIPageLevel::InGame, 1, true);
    // 0.3 is neither shown nor hidden, so any write to the result page by GameStart, to 0 or to 1,
    // would be noticed here.
    EXPECT_NEAR(Group(UIPageLevel::Result)->Alpha(), 0.3f, 1e-4);

    // Unlike GameStart, this call also clears the later pages. The result page is read before any
    // step, so its 0.3 must drop to 0 inside the call and not through a fade.
    ui->GameCountDown(0.5f);
    ExpectPage(UIPageLevel::Result, 0, false);  // at once
    StepSeconds(0.55f);
    ExpectPage(UIPageLevel::InGameCountDown, 1, true);
    ExpectPage(UIPageLevel::InGamePlay, 0, false);

    // The play page cross-fades after half a second.
    ui->GamePlay(0.5f);
    // At 0.4 s the half-second wait is still running and both pages hold their starting alphas.
    // The next step reaches 1.1 s, past the wait and the 0.5 s fade, which end at 1.0 s.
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

    // The first argument is the level, read back through CurrentLevel below; the second is the
    // fade time.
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
    // One number is fully visible after 0.45 s and gone again by 0.92 s, so its whole fade fits
    // inside one second of the countdown.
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
    // A whole number must show no decimal point (60, not 60.0), while 59.5 keeps its single
    // decimal.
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
    // The touch flag is read before any step in both directions: closing blocks touches as soon as
    // it starts, and opening lets them through at once, although the curtain has yet to fade.
    EXPECT_FALSE(A::Curtain(ui)->RaycastTarget());
    StepSeconds(0.55f);
    EXPECT_NEAR(A::Curtain(ui)->GetColor().a, 0.0f, 1e-4);
}

TEST_F(GameUIManagerTest, ResultShowsTheOutcomeAndAsksForTheResultAdverts) {
    ui->GameResult(false, 0.5f, 1.0f);
    EXPECT_EQ(A::ResultText(ui)->text(), "Defeat");
    EXPECT_FALSE(A::WinLogo(ui)->ActiveSelf());
    EXPECT_TRUE(A::LoseLogo(ui)->ActiveSelf());
    // The banner and the big native advert are handled inside the call, while the interstitial is
    // not requested until later, within the 2.05 s stepped below.
    EXPECT_EQ(sdk->Count("HideBanner"), 1);
    EXPECT_EQ(sdk->Count("ShowBigNative"), 1);
    EXPECT_EQ(sdk->Count("ShowInter"), 0);
    StepSeconds(2.05f);
    EXPECT_EQ(sdk->Count("ShowInter"), 1);

    // A second result on the same screens must undo the first: the logo that was on goes off and
    // the other comes on.
    ui->GameResult(true, 0.5f, 1.0f);
    EXPECT_EQ(A::ResultText(ui)->text(), "Victory");
    EXPECT_TRUE(A::WinLogo(ui)->ActiveSelf());
    EXPECT_FALSE(A::LoseLogo(ui)->ActiveSelf());
}

TEST_F(GameUIManagerTest, AdsLobbyGrantsThisMatchsCoinsASecondTime) {
    // The 25 coins are set after the match start, so they count as this match's earnings. Granting
    // them once more gives 25 + 25 = 50, in the saved data and on the label alike.
    data->OnGameStart();
    data->SetCoin(25);
    ui->AdsLobby(3, 0);
    EXPECT_EQ(data->GetCoin(), 50);
    EXPECT_EQ(A::CoinText(ui)->text(), "50");
    EXPECT_EQ(ui->CurrentLevel(), 3);
}

// The place is a zero-based index into the order, while the text counts from one: index 4 reads as
// the fifth place. With -1 the line is hidden and placeText is not compared.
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
    // Totals fall by 10 per place, from 100 for the first home to 30 for the eighth, so a row
    // filled from the wrong entry shows a wrong number. The ids are views of string literals and
    // stay valid after the loop.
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
    // The panel is sized to the rows it lists (a gold stage's one row in a panel for one).
    Vector2 panel = ui->Wired().standingPanel->GetComponent<RectTransform>()->SizeDelta();
    // The height is 24 plus 46 per row, with the row count held between 1 and 4: one home gives
    // 70, three give 162 and eight give 208. More than four homes make the panel wider, not
    // taller.
    EXPECT_FLOAT_EQ(panel.y, 24.0f + 46.0f * static_cast<float>(std::min(std::max(c.homes, 1), 4)));
    EXPECT_FLOAT_EQ(panel.x, c.homes > 4 ? 660.0f : 340.0f);
    // The loop covers every row the page owns, not just the used ones, because rows beyond the
    // number of homes must be switched off. Their texts are not checked.
    for (int i = 0; i < GameUIManager::StandingRows; ++i) {
        const auto& row = A::Standing(ui, i);
        ASSERT_EQ(row.row->ActiveSelf(), i < c.homes) << "row " << i;
        if (i >= c.homes) continue;
        std::string name = std::to_string(i + 1);
        name += ' ';
        name += order[static_cast<size_t>(i)].id;
        EXPECT_EQ(row.name->text(), name);
        EXPECT_EQ(row.total->text(), std::to_string(100 - 10 * i));
        EXPECT_EQ(row.swatch->GetColor(), order[static_cast<size_t>(i)].color);
    }
}

INSTANTIATE_TEST_SUITE_P(Places, StandingTest,
                         ::testing::Values(PlaceCase{0, 8, "第 1 名"}, PlaceCase{1, 8, "第 2 名"},
                                           PlaceCase{2, 8, "第 3 名"}, PlaceCase{4, 8, "第 5 名"},
                                           PlaceCase{7, 8, "第 8 名"}, PlaceCase{0, 1, "第 1 名"},
                                           PlaceCase{-1, 3, ""}));

// 11 and 13 take "th" although they end in 1 and 3, and 21 goes back to "st". The same string is
// passed each time, so PlaceLine has to replace its contents; appending would break the second
// case.
TEST(PlaceLineTest, EnglishOrdinalsIncludingTheTeens) {
    const std::pair<int, const char*> cases[] = {{1, "1st place"},  {2, "2nd place"},   {3, "3rd place"},
                                                 {4, "4th place"},  {11, "11th place"}, {13, "13th place"},
                                                 {21, "21st place"}};
    std::string out;
    for (const auto& [place, text] : cases) {
        GameStrings::PlaceLine(Language::English, place, out);
        EXPECT_EQ(out, text);
    }
}

}  // namespace
