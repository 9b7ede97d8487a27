/*
 * Sends fixed test requests to the channel SDK and logs the answers that come back through
 * listeners. A function that expects such an answer registers its listener before it makes the
 * request, so an answer given during the call itself is still caught. The three cloud-save
 * requests share one listener, which receives only the message text and not which request it
 * answers.
 */
#include "services/SdkTestListeners.h"

#include <nlohmann/json.hpp>

#include "platform/io/JsonDepth.h"
#include "platform/log/Log.h"
#include "platform/sdk/ChannelSdk.h"

namespace SdkTestListeners {

namespace {
constexpr const char* kGameDataVersion = "1.0.1";
// Set, get and clear pass this same version, so the three requests name the same archive.
constexpr const char* kArchiveVersion = "1";
constexpr const char* kArchiveData = "存档的游戏数据/Game data to be archived";

const char* Word(bool flag) { return flag ? "True" : "False"; }
}  // namespace

void ShowBannerAD() { ChannelSdk::Get().ShowBanner("0"); }
void HideBannerAD() { ChannelSdk::Get().HideBanner(); }
// The screens ignore the ready flags: a press only exercises the query.
void GetInterFlag() { (void)ChannelSdk::Get().IsInterReady(); }
void ShowInterAD() { ChannelSdk::Get().ShowInter(); }
void GetRewardADFlag() { (void)ChannelSdk::Get().IsRewardVideoReady(); }
void ShowRewardAD() {
    ChannelSdk::Get().SetRewardVideoListener(&OnRewardVideo);
    ChannelSdk::Get().ShowRewardVideo();
}
void GetBigNativeAD() { (void)ChannelSdk::Get().IsBigNativeReady(); }
void ShowBigNativeAD() { ChannelSdk::Get().ShowBigNative(); }

void GetQueryGameDateURL() {
    ChannelSdk::Get().SetResourceListener(&OnResource);
    ChannelSdk::Get().QueryGameData(kGameDataVersion);
}
void SetGameArchive() {
    ChannelSdk::Get().SetGameArchiveListener(&OnGameArchive);
    ChannelSdk::Get().SetGameArchive(kArchiveVersion, kArchiveData);
}
void GetGameArchive() {
    ChannelSdk::Get().SetGameArchiveListener(&OnGameArchive);
    ChannelSdk::Get().GetGameArchive(kArchiveVersion);
}
void ClearGameArchive() {
    ChannelSdk::Get().SetGameArchiveListener(&OnGameArchive);
    ChannelSdk::Get().ClearGameArchive(kArchiveVersion);
}
void UmCustomEvent() { ChannelSdk::Get().CustomEvent("CustomEvent"); }
void UmCustomEvents() { ChannelSdk::Get().CustomEvent("Coin", "100"); }
void GetBlockedWords() {
    ChannelSdk::Get().SetBlockedWordsListener(&OnBlockedWords);
    ChannelSdk::Get().GetBlockedWords("sb");
}
// The returned value is dropped, so a press logs nothing from here.
void RequestChannelValue() { (void)ChannelSdk::Get().ChannelValue(); }

// Only the exact text "1" counts as played: "0", "01" and an empty code all take the failure
// branch.
void OnRewardVideo(const std::string& code) {
    if (code == "1") {
        Log::Info("激励视频播放成功");
    } else {
        Log::Info("激励视频播放失败");
    }
}

void OnResource(const std::string& message) {
    Log::Info("url地址：" + message);
    Log::Info("URL address:：" + message);
}

void OnGameArchive(const std::string& message) {
    Log::Info("游戏数据" + message);
    Log::Info("Game data" + message);
    nlohmann::json parsed = ParseJsonOrDiscard(message);
    // These checks must come before the indexing below, because operator[] with a key throws on a
    // JSON array or number. A message of [1] therefore ends here with the error line.
    if (parsed.is_discarded() || !parsed.is_object() || !parsed.contains("gameArchive")) {
        Log::Error("cloud-save message: expected a JSON object with the member \"gameArchive\", got: " + message);
        return;
    }
    // dump writes a value of whatever type, so a member holding the number 5 is logged as 5, while
    // a string keeps its quotes. The indent of -1 keeps it on one line, and the replace handler
    // substitutes invalid UTF-8 where the default would throw.
    std::string text = parsed["gameArchive"].dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    Log::Info("存档数据" + text);
    Log::Info("archived data" + text);
}

void OnBlockedWords(bool succeeded, bool containsBlocked) {
    Log::Info(std::string("查询是否成功：") + Word(succeeded) + "      是否包括敏感词：" + Word(containsBlocked));
    Log::Info(std::string("Query results：") + Word(succeeded) + "      Include sensitive words：" +
              Word(containsBlocked));
}

}  // namespace SdkTestListeners
