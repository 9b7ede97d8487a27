/*
 * Calls the SdkTestListeners handlers directly, without a scene or buttons, and checks the SDK
 * call each one makes and the lines logged for its answer. The SDK call is recorded within the
 * handler, while the answer needs a frame to arrive. Tests therefore set the scripted SDK's answer
 * fields first, call the handler, run one frame and then compare the log.
 */
#include "services/SdkFixture.h"
#include "services/SdkTestListeners.h"

namespace {

using Text = std::vector<std::string>;
using SdkTestListenersTest = SdkFixture;

TEST_F(SdkTestListenersTest, EveryButtonMakesItsOneSdkCall) {
    struct Case {
        void (*press)();
        const char* call;
    } cases[] = {
        {&SdkTestListeners::ShowBannerAD, "ShowBanner 0"},
        {&SdkTestListeners::HideBannerAD, "HideBanner"},
        {&SdkTestListeners::GetInterFlag, "IsInterReady"},
        {&SdkTestListeners::ShowInterAD, "ShowInter"},
        {&SdkTestListeners::GetRewardADFlag, "IsRewardVideoReady"},
        {&SdkTestListeners::ShowRewardAD, "ShowRewardVideo"},
        {&SdkTestListeners::GetBigNativeAD, "IsBigNativeReady"},
        {&SdkTestListeners::ShowBigNativeAD, "ShowBigNative"},
        {&SdkTestListeners::GetQueryGameDateURL, "QueryGameData 1.0.1"},
        {&SdkTestListeners::SetGameArchive, "SetGameArchive 1 存档的游戏数据/Game data to be archived"},
        {&SdkTestListeners::GetGameArchive, "GetGameArchive 1"},
        {&SdkTestListeners::ClearGameArchive, "ClearGameArchive 1"},
        {&SdkTestListeners::UmCustomEvent, "CustomEvent CustomEvent"},
        {&SdkTestListeners::UmCustomEvents, "CustomEvent Coin 100"},
        {&SdkTestListeners::GetBlockedWords, "GetBlockedWords sb"},
        {&SdkTestListeners::RequestChannelValue, "ChannelValue"},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so the comparison proves exactly one call per handler.
        sdk->ClearCalls();
        c.press();
        EXPECT_EQ(sdk->Calls(), Text{c.call});
    }
}

TEST_F(SdkTestListenersTest, RewardedVideoLogsSuccessOnlyForCodeOne) {
    struct Case {
        const char* code;
        const char* line;
    } cases[] = {
        {"1", "激励视频播放成功"}, {"0", "激励视频播放失败"}, {"", "激励视频播放失败"}, {"11", "激励视频播放失败"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ClearLines();
        sdk->rewardCode = c.code;
        SdkTestListeners::ShowRewardAD();
        RunFrames(1);
        EXPECT_EQ(Logged(), Text{c.line});
    }
}

TEST_F(SdkTestListenersTest, GameDataAndBlockedWordsAnswersAreLoggedWordForWord) {
    sdk->resourceMessage = "https://example.invalid/data";
    SdkTestListeners::GetQueryGameDateURL();
    RunFrames(1);
    // The same message is logged twice, after a Chinese and after an English prefix.
    EXPECT_EQ(Logged(), (Text{"url地址：https://example.invalid/data", "URL address:：https://example.invalid/data"}));

    struct Case {
        bool ok;
        bool contains;
        Text lines;
    } cases[] = {
        {true,
         true,
         {"查询是否成功：True      是否包括敏感词：True", "Query results：True      Include sensitive words：True"}},
        {false,
         false,
         {"查询是否成功：False      是否包括敏感词：False",
          "Query results：False      Include sensitive words：False"}},
    };
    for (const Case& c : cases) {
        ClearLines();
        sdk->blockedQuerySucceeds = c.ok;
        sdk->blockedContains = c.contains;
        SdkTestListeners::GetBlockedWords();
        RunFrames(1);
        EXPECT_EQ(Logged(), c.lines);
    }
}

TEST_F(SdkTestListenersTest, CloudSaveAnswersLogTheMessageAndItsArchive) {
    // `set` is the whole message, and `archived` is the member's value as JSON text, which is why
    // it keeps its quotation marks.
    const std::string set = R"({"gameArchive":"存档的游戏数据/Game data to be archived"})";
    const std::string archived = R"("存档的游戏数据/Game data to be archived")";
    SdkTestListeners::SetGameArchive();
    SdkTestListeners::GetGameArchive();  // its listener replaces the first: one line set per answer
    // Both answers arrive in this one frame, after the second listener has taken over.
    RunFrames(1);
    Text once{"游戏数据" + set, "Game data" + set, "存档数据" + archived, "archived data" + archived};
    Text twice = once;
    // Four lines for each of two answers make 8; had both listeners stayed, there would be 16. The
    // range comes from `once`, since a vector must not insert from itself.
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(Logged(), twice);

    ClearLines();
    SdkTestListeners::ClearGameArchive();
    RunFrames(1);
    // A cleared archive is JSON null, logged as the bare word without quotation marks.
    EXPECT_EQ(Logged(), (Text{R"(游戏数据{"gameArchive":null})", R"(Game data{"gameArchive":null})", "存档数据null",
                              "archived datanull"}));
}

TEST_F(SdkTestListenersTest, MalformedCloudSaveMessageLogsOneErrorInsteadOfTheArchive) {
    // Text that is no JSON, an array instead of an object, an object without the member, and an
    // empty message.
    for (const char* message : {"not json", "[1,2]", R"({"code":1})", ""}) {
        SCOPED_TRACE(message);
        ClearLines();
        sdk->archiveMessage = message;
        SdkTestListeners::GetGameArchive();
        RunFrames(1);
        Text lines = Logged();
        // Two lines with the raw message and one error, where a good message gives four lines; the
        // assertion also guards the indexes below.
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0], std::string("游戏数据") + message);
        EXPECT_EQ(lines[1], std::string("Game data") + message);
        EXPECT_EQ(
            lines[2],
            std::string("cloud-save message: expected a JSON object with the member \"gameArchive\", got: ") + message);
    }
}

}  // namespace
