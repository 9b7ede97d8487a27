#include <gtest/gtest.h>

#include "presentation/PresentationFixture.h"

namespace {

using A = UiTestAccess;

class StageBarLevelTest : public PresentationFixture {};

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
    ::testing::Values(StageCase{0, true, 0.0f, 0.125f, 1, {"1", "2"}},   // first level: node 1 lights
                      StageCase{0, false, 0.0f, 0.0f, -1, {"1", "2"}},   // a loss moves nothing
                      StageCase{3, true, 0.375f, 0.5f, -1, {"1", "2"}},  // onto the gold stage: no effect
                      StageCase{7, true, 0.875f, 0.0f, -1, {"2", "3"}},  // chapter complete: refills and advances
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

TEST_F(StageBarLevelTest, SetStageAtTheLastPlaceLeavesNoNodeUnlit) {
    A::SetCurrentLevel(ui, 7);
    A::SetStage(ui);
    for (int p : {1, 2, 3, 5, 6, 7}) EXPECT_EQ(A::Node(ui, p)->GetSprite(), A::ReachedSprite(ui, 0));
    for (int p : {1, 2, 3, 5, 6, 7}) EXPECT_EQ(A::Node(ui, p)->GetColor(), A::ReachedColor(ui, 0));
}

class LobbyStageBarTest : public PresentationFixture {};

TEST_F(LobbyStageBarTest, TheLobbyDrawsTheBarForTheLevelAboutToBePlayed) {
    ui->Lobby(13, 0);
    EXPECT_NEAR(A::Gauge(ui)->Value(), 0.625f, 1e-4);
    EXPECT_EQ(A::StageText(ui, 0)->text(), "2");
    EXPECT_EQ(A::Node(ui, 5)->GetSprite(), A::ReachedSprite(ui, 0));
    EXPECT_EQ(A::Node(ui, 6)->GetColor(), A::ReachedColor(ui, 1));
}

}  // namespace
