/*
 * Plays the match flow on the scene built from the shipped scene file: lobby, countdown, play
 * clock, homecoming, finale, result and the way back to the lobby. FlowLog notes the time of each
 * callback, and the tests step frames until a time appears and compare it with the expected
 * seconds. The saved level is written before the scene is built, because it decides between a
 * normal match and a gold stage. A scripted SDK stands in for the adverts and records the calls
 * made to it.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "characters/CharacterManager.h"
#include "characters/MyCharacter.h"
#include "core/DataManager.h"
#include "core/GameDataEditor.h"
#include "core/GameManager.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/GameSceneLoader.h"
#include "support/EngineFixture.h"
#include "support/WithScriptedSdk.h"
#include "world/Home.h"
#include "world/MaterialManager.h"
#include "world/MaterialObject.h"
#include "world/MissileManager.h"

namespace {

// Records when the match flow's callbacks fire and what the player's result was.
struct FlowLog {
    // -1 means that the callback has not come yet. Elapsed time is never negative, so the waits
    // below test for >= 0.
    float lobby = -1, startButton = -1, start = -1, end = -1, victory = -1, result = -1;
    int lobbies = 0, ends = 0, victories = 0;
    bool victorious = false;

    void OnLobby() {
        lobby = Time::Elapsed();
        ++lobbies;
    }
    void OnStartButton() { startButton = Time::Elapsed(); }
    void OnStart() { start = Time::Elapsed(); }
    void OnEnd() {
        end = Time::Elapsed();
        ++ends;
    }
    void OnVictory() {
        victory = Time::Elapsed();
        ++victories;
    }
    void OnResult(bool isVictory, Vector3) {
        result = Time::Elapsed();
        victorious = isVictory;
    }
};

class GameManagerTest : public WithScriptedSdk<EngineFixture> {
protected:
    void SetUp() override { WithScriptedSdk::SetUp(); }
    void TearDown() override {
        // The application is shut down before the base class takes away the engine and the
        // scripted SDK it runs on.
        App::Shutdown();
        WithScriptedSdk::TearDown();
    }

    // Builds the game scene from the shipped scene file, with `savedLevel` in the save (none: a
    // fresh installation).
    void Load(int savedLevel = -1) {
        if (savedLevel >= 0) PlayerPrefs::SetInt("Level", savedLevel);
        SceneLoadResult loaded = GameSceneLoader::LoadFile(GameSceneLoader::DefaultPath());
        // A failed ASSERT leaves only this function, so a test goes on after a failed Load with gm
        // still null.
        ASSERT_TRUE(loaded.data) << loaded.error;
        data = std::make_unique<SceneData>(*loaded.data);
        GameSceneBuilder::Build(*scene, *data);
        gm = GameManager::Instance();
        ASSERT_NE(gm, nullptr);
        // The subscriptions are declared after the log in the class and are therefore destroyed
        // before it.
        listening = {gm->LobbyEvent.Subscribe(&log, &FlowLog::OnLobby),
                     gm->GameStartButtonEvent.Subscribe(&log, &FlowLog::OnStartButton),
                     gm->GameStartEvent.Subscribe(&log, &FlowLog::OnStart),
                     gm->GameEndEvent.Subscribe(&log, &FlowLog::OnEnd),
                     gm->VictoryEvent.Subscribe(&log, &FlowLog::OnVictory),
                     CharacterManager::Instance()->ResultEvent.Subscribe(&log, &FlowLog::OnResult)};
    }

    // Steps frames until `done` holds, or gives up after `seconds`.
    template <class Pred>
    bool StepUntil(Pred done, float seconds) {
        // Counts frames at 60 per second, so a limit of 5 s is 300 steps. The check after the loop
        // still accepts a condition that the very last step made true.
        for (int frames = static_cast<int>(seconds * 60.0f); frames > 0; --frames) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    // Plays a whole match from the start button to the result page.
    void PlayToResult() {
        gm->StartTheGame();
        // The limit covers the whole chain of countdown, 60 s of play, walk home, salvo and
        // winner's walk.
        ASSERT_TRUE(StepUntil([&] { return log.result >= 0; }, 200.0f)) << "no result";
    }

    std::unique_ptr<SceneData> data;
    GameManager* gm = nullptr;
    FlowLog log;
    std::array<Subscription, 6> listening;
};

TEST_F(GameManagerTest, AFreshInstallationStartsAtLevelZeroWithEightCharacters) {
    Load();
    EXPECT_EQ(gm->Level(), 0);
    EXPECT_FALSE(gm->isGoldStage);
    EXPECT_EQ(gm->CharacterNumber(), 8);
    EXPECT_EQ(CharacterManager::Instance()->CharacterNumber(), 8);
    EXPECT_TRUE(DataManager::Instance()->GetVibration());
}

TEST_F(GameManagerTest, TheCountdownAndThePlayClockRunOnTheirSeconds) {
    Load();
    float pressed = Time::Elapsed();
    gm->StartTheGame();
    EXPECT_GE(log.startButton, 0.0f);  // the field is laid out at once
    ASSERT_TRUE(StepUntil([&] { return log.start >= 0; }, 5.0f));
    // The tolerance of two frames allows for waits that can only end on a frame boundary.
    EXPECT_NEAR(log.start - pressed, 3.2f, 2.0f / 60.0f);
    ASSERT_TRUE(StepUntil([&] { return log.end >= 0; }, 70.0f));
    // The clock shows 60 down to 0; the end comes one tick after 0.
    EXPECT_NEAR(log.end - log.start, 61.0f, 2.0f / 60.0f);
    EXPECT_EQ(log.ends, 1);
}

TEST_F(GameManagerTest, ASavedGoldStageIsPlayedAloneForHalfTheTime) {
    Load(4);
    EXPECT_TRUE(gm->isGoldStage);
    EXPECT_EQ(gm->CharacterNumber(), 1);
    gm->StartTheGame();
    // The field holds only coins, and only coins come back.
    MaterialManager* field = MaterialManager::Instance();
    auto onlyCoins = [&] {
        for (MaterialObject* m : field->Materials()) {
            if (m->Kind() != MaterialKind::Coin) return false;
        }
        return true;
    };
    EXPECT_EQ(field->Materials().size(), 80u);
    EXPECT_TRUE(onlyCoins());
    ASSERT_TRUE(StepUntil([&] { return log.start >= 0; }, 5.0f));
    EXPECT_TRUE(onlyCoins());
    ASSERT_TRUE(StepUntil([&] { return log.end >= 0; }, 40.0f));
    // Half of the 60 s is 30, and the end comes one tick after 0, hence 31.
    EXPECT_NEAR(log.end - log.start, 31.0f, 2.0f / 60.0f);
    // With one character the finale starts as soon as it is home, and the result follows.
    ASSERT_TRUE(StepUntil([&] { return log.victory >= 0; }, 40.0f));
    ASSERT_TRUE(StepUntil([&] { return log.result >= 0; }, 30.0f));
}

TEST_F(GameManagerTest, TheFinaleStartsOnceWhenEveryCharacterIsHome) {
    Load();
    CharacterManager* roster = CharacterManager::Instance();
    // Seven of the eight reports are faked on the roster without playing a match; the finale must
    // wait for the eighth.
    for (int i = 0; i < 7; ++i) roster->GoalHome.Invoke();
    EXPECT_FALSE(gm->IsCoroutineRunning("EndingDirection"));
    roster->GoalHome.Invoke();
    EXPECT_TRUE(gm->IsCoroutineRunning("EndingDirection"));
    // Reports beyond the number of characters start nothing more.
    roster->GoalHome.Invoke();
    roster->GoalHome.Invoke();
    ASSERT_TRUE(StepUntil([&] { return log.victory >= 0; }, 20.0f));
    // 7.4 s of curtains and shots, then the salvo: 0.5 s per missile + 2 x 1.5 s.
    float salvo = 0.5f * static_cast<float>(MissileManager::Instance()->Length()) + 3.0f;
    // Compared with the clock itself and not with a difference, which works because no frame was
    // stepped before the eighth report.
    EXPECT_NEAR(log.victory, 7.4f + salvo, 3.0f / 60.0f);
    StepSeconds(15.0f);
    EXPECT_EQ(log.victories, 1);
}

// saved is the level before Continue; the other two fields describe the level that follows it,
// saved + 1.
struct LevelCase {
    int saved;
    bool nextIsGold;
    int nextCharacters;
};

class GameManagerLevelTest : public GameManagerTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(GameManagerLevelTest, ContinueAdvancesTheSavedLevelAndDecidesItsKind) {
    Load(GetParam().saved);
    Log::StartCapture();
    gm->GoLobby();
    std::vector<std::string> lines = Log::StopCapture();
    // The logged text ends with the level just left, although the saved value has already moved on
    // by the time it is checked.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "当前关卡" + std::to_string(GetParam().saved)), lines.end());
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), GetParam().saved + 1);
    EXPECT_EQ(gm->isGoldStage, GetParam().nextIsGold);
    EXPECT_EQ(gm->CharacterNumber(), GetParam().nextCharacters);
    EXPECT_EQ(CharacterManager::Instance()->CharacterNumber(), GetParam().nextCharacters);
    EXPECT_EQ(log.lobbies, 1);
    EXPECT_EQ(sdk->Count("HideBigNative"), 1);
    EXPECT_EQ(sdk->Count("ShowBanner 0"), 1);
}

// Saves 3 and 11 lead to levels 4 and 12, both gold stages with one character. Save 4 leads out of
// a gold stage to level 5 and save 0 to level 1, both with eight.
INSTANTIATE_TEST_SUITE_P(Levels, GameManagerLevelTest,
                         ::testing::Values(LevelCase{3, true, 1}, LevelCase{11, true, 1}, LevelCase{4, false, 8},
                                           LevelCase{0, false, 8}));

TEST_F(GameManagerTest, ALostMatchStillAdvancesTheLevelOnContinue) {
    Load();
    gm->StartTheGame();
    // Three bot homes far ahead: the player's home ends fourth.
    ASSERT_TRUE(StepUntil([&] { return log.start >= 0; }, 5.0f));
    int raised = 0;
    for (MyCharacter* c : CharacterManager::Instance()->Characters()) {
        // Stops after three homes and skips the player and any character without a home.
        if (raised == 3 || c == CharacterManager::Instance()->GetPlayer() || !c->MyHome()) continue;
        // 1000, 1001 and 1002 are different from each other, so no tie can blur the places, and
        // lie far above what a match brings in.
        c->MyHome()->SetMaterialNumber(1000 + raised);
        ++raised;
    }
    ASSERT_EQ(raised, 3);
    ASSERT_TRUE(StepUntil([&] { return log.result >= 0; }, 200.0f)) << "no result";
    EXPECT_FALSE(log.victorious);
    gm->GoLobby();
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 1);
    // The saved level is already 1 while Level() still answers 0, so the two must not be used in
    // place of each other.
    EXPECT_EQ(gm->Level(), 0);
    EXPECT_EQ(log.lobbies, 1);
}

TEST_F(GameManagerTest, OnlyARewardedVideoThatPaysOutGrantsTheCoinsAgainAndMovesOn) {
    Load();
    PlayToResult();
    DataManager* saved = DataManager::Instance();
    int total = saved->GetCoin();
    int thisMatch = saved->GetAcquireCoin();
    // With nothing earned, a second grant would change nothing and the checks below would pass for
    // the wrong reason.
    ASSERT_GT(thisMatch, 0);

    sdk->rewardCode = "0";  // closed early
    gm->GoAdsLobby();
    // A few frames let the video's answer arrive before checking that level, coins and lobby are
    // untouched.
    Step(3);
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 0);
    EXPECT_EQ(saved->GetCoin(), total);
    EXPECT_EQ(log.lobbies, 0);
    EXPECT_EQ(sdk->Count("HideBigNative"), 0);

    sdk->rewardCode = "1";
    gm->GoAdsLobby();
    Step(3);
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 1);
    // The payout grants the match's coins once more: with 100 earned, the total rises by another
    // 100 and the counter shows 200.
    EXPECT_EQ(saved->GetCoin(), total + thisMatch);
    EXPECT_EQ(saved->GetAcquireCoin(), 2 * thisMatch);
    EXPECT_EQ(log.lobbies, 1);
    EXPECT_EQ(sdk->Count("HideBigNative"), 1);
    EXPECT_EQ(sdk->Count("ShowBanner 0"), 1);

    // A late second payout after the lobby is back changes nothing more.
    gm->GoAdsLobby();
    Step(3);
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 1);
    EXPECT_EQ(log.lobbies, 1);
}

TEST_F(GameManagerTest, TheNextMatchAfterTheLobbyPlaysAgain) {
    // The save is one level short of a gold stage, so the first Continue leads into it and the
    // second one leads back out to eight characters.
    Load(3);
    gm->GoLobby();  // level 4: a gold stage
    ASSERT_TRUE(gm->isGoldStage);
    PlayToResult();
    // One end for one match: going through the lobby beforehand must not leave a second clock
    // running.
    EXPECT_EQ(log.ends, 1);
    gm->GoLobby();
    EXPECT_FALSE(gm->isGoldStage);
    EXPECT_EQ(CharacterManager::Instance()->CharacterNumber(), 8);
}

}  // namespace
