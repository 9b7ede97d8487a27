/*
 * Logs each overridden call as one string, arguments joined by spaces, before answering it, so the
 * log keeps the order of calls even when an answer is withheld. Readiness queries and the channel
 * value return preset fields at once; the other answers are posted through the base class. The
 * three cloud-save calls share one in-memory list of version and data pairs and answer through
 * AnswerArchive, after any change to that list.
 */
#include "platform/sdk/ScriptedChannelSdk.h"

#include <algorithm>
#include <nlohmann/json.hpp>

// Matches the whole recorded string, arguments included: after one ShowBanner("0"),
// Count("ShowBanner 0") gives 1 and Count("ShowBanner") gives 0.
int ScriptedChannelSdk::Count(const std::string& call) const {
    return static_cast<int>(std::count(_calls.begin(), _calls.end(), call));
}

void ScriptedChannelSdk::Login() {
    Record("Login");
    if (loginAnswer == LoginAnswer::Success) PostLoginSuccess();
    if (loginAnswer == LoginAnswer::Failure) PostLoginFailed();
}

void ScriptedChannelSdk::ShowBanner(const std::string& position) { Record("ShowBanner " + position); }
void ScriptedChannelSdk::HideBanner() { Record("HideBanner"); }

bool ScriptedChannelSdk::IsInterReady() {
    Record("IsInterReady");
    return interReady;
}
void ScriptedChannelSdk::ShowInter() { Record("ShowInter"); }

bool ScriptedChannelSdk::IsRewardVideoReady() {
    Record("IsRewardVideoReady");
    return rewardVideoReady;
}
void ScriptedChannelSdk::ShowRewardVideo() {
    Record("ShowRewardVideo");
    if (rewardCode) PostRewardVideo(*rewardCode);
}

bool ScriptedChannelSdk::IsBigNativeReady() {
    Record("IsBigNativeReady");
    return bigNativeReady;
}
void ScriptedChannelSdk::ShowBigNative() { Record("ShowBigNative"); }
void ScriptedChannelSdk::HideBigNative() { Record("HideBigNative"); }

void ScriptedChannelSdk::AnswerArchive(const std::string& version) {
    // A preset message replaces the built one for any version, though the stored saves still
    // change underneath.
    if (archiveMessage) {
        PostGameArchive(*archiveMessage);
        return;
    }
    nlohmann::json message = {{"gameArchive", nullptr}};
    auto it = std::find_if(_archives.begin(), _archives.end(), [&](const auto& a) { return a.first == version; });
    if (it != _archives.end()) message["gameArchive"] = it->second;
    // The replace handler swaps invalid UTF-8 in the data for U+FFFD; the default handler would
    // throw here.
    PostGameArchive(message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void ScriptedChannelSdk::SetGameArchive(const std::string& version, const std::string& data) {
    Record("SetGameArchive " + version + " " + data);
    // Overwriting keeps one entry per version, which the first-match lookup in AnswerArchive
    // relies on.
    auto it = std::find_if(_archives.begin(), _archives.end(), [&](const auto& a) { return a.first == version; });
    if (it != _archives.end()) {
        it->second = data;
    } else {
        _archives.emplace_back(version, data);
    }
    AnswerArchive(version);
}

void ScriptedChannelSdk::GetGameArchive(const std::string& version) {
    Record("GetGameArchive " + version);
    AnswerArchive(version);
}

void ScriptedChannelSdk::ClearGameArchive(const std::string& version) {
    Record("ClearGameArchive " + version);
    _archives.erase(
        std::remove_if(_archives.begin(), _archives.end(), [&](const auto& a) { return a.first == version; }),
        _archives.end());
    // With the entry gone, the built answer carries null, as it does for a version never set.
    AnswerArchive(version);
}

void ScriptedChannelSdk::QueryGameData(const std::string& version) {
    Record("QueryGameData " + version);
    PostResource(resourceMessage);
}

void ScriptedChannelSdk::CustomEvent(const std::string& eventName) { Record("CustomEvent " + eventName); }
void ScriptedChannelSdk::CustomEvent(const std::string& key, const std::string& value) {
    Record("CustomEvent " + key + " " + value);
}

void ScriptedChannelSdk::GetBlockedWords(const std::string& text) {
    Record("GetBlockedWords " + text);
    PostBlockedWords(blockedQuerySucceeds, blockedContains);
}

int ScriptedChannelSdk::ChannelValue() {
    Record("ChannelValue");
    return channelValue;
}
