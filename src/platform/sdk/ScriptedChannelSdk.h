#pragma once
// A channel SDK for tests: records every call in order and answers with the results the test
// chose. Answers go through the same queue as a real SDK's, so they arrive at the start of the
// next frame (or when the test calls DeliverQueued).
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/ChannelSdk.h"

class ScriptedChannelSdk : public ChannelSdk {
public:
    // What Login answers: success, failure, or nothing at all (a login that never returns).
    enum class LoginAnswer { Success, Failure, None };

    LoginAnswer loginAnswer = LoginAnswer::Success;
    // The rewarded video's code; no value: the video never answers.
    std::optional<std::string> rewardCode = std::string("1");
    // The cloud-save message; no value: a JSON object {"gameArchive": <data>} is built from the
    // last data set for the version (null when there is none).
    std::optional<std::string> archiveMessage;
    std::string resourceMessage = "scripted://game-data";
    bool blockedQuerySucceeds = true;
    bool blockedContains = false;
    bool interReady = true;
    bool rewardVideoReady = true;
    bool bigNativeReady = true;
    int channelValue = 7;

    // Every call so far, e.g. "Login", "ShowBanner 0", "SetGameArchive 1 <data>", "CustomEvent Coin 100".
    const std::vector<std::string>& Calls() const { return _calls; }
    int Count(const std::string& call) const;
    void ClearCalls() { _calls.clear(); }

    // Events that come from the SDK's side.
    void FireInitSuccess() { PostInitSuccess(); }
    void FireInitFailed() { PostInitFailed(); }
    void FireSwitchAccount() { PostSwitchAccount(); }
    void FireLogout() { PostLogout(); }

    void Login() override;
    void ShowBanner(const std::string& position) override;
    void HideBanner() override;
    bool IsInterReady() override;
    void ShowInter() override;
    bool IsRewardVideoReady() override;
    void ShowRewardVideo() override;
    bool IsBigNativeReady() override;
    void ShowBigNative() override;
    void HideBigNative() override;
    void SetGameArchive(const std::string& version, const std::string& data) override;
    void GetGameArchive(const std::string& version) override;
    void ClearGameArchive(const std::string& version) override;
    void QueryGameData(const std::string& version) override;
    void CustomEvent(const std::string& eventName) override;
    void CustomEvent(const std::string& key, const std::string& value) override;
    void GetBlockedWords(const std::string& text) override;
    int ChannelValue() override;

private:
    void Record(std::string call) { _calls.push_back(std::move(call)); }
    void AnswerArchive(const std::string& version);

    std::vector<std::string> _calls;
    std::vector<std::pair<std::string, std::string>> _archives;  // version, data
};
