#pragma once
// The offline channel SDK the game ships with. Login answers after a short delay; adverts are
// placeholders the game shows on screen (announced on the client-event bus, their state read
// here); cloud saves are JSON files in the data directory, one per version; analytics events are
// appended as JSON lines to a local file; the blocked-words list is built in.
//
// Times are in seconds of game time, read from the game clock at the start of each frame.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/AdvertDisplay.h"
#include "platform/sdk/ChannelSdk.h"

struct LocalSdkSettings {
    // Where cloud saves ("cloud-save/<version>.json") and analytics ("analytics.jsonl") go.
    // Empty: cloud saves are kept in memory and analytics lines in AnalyticsLines().
    std::filesystem::path dataDir;
    bool loginSucceeds = true;
    // No one clicks in an unattended run (autoplay in a window; a headless App always counts as
    // one): the interstitial closes itself once its close button works.
    bool unattended = false;
    // The interstitial rules that spare the player (at most one a minute, none before the third
    // level). The hand-driven test screens switch them off.
    bool interstitialRules = true;
    // The player's level number, counted from 0; empty: the level rule does not apply.
    std::function<int()> levelNumber;
    // The address the game-data query answers with, followed by "/<version>".
    std::string gameDataUrl = "local://game-data";
};

class LocalChannelSdk : public ChannelSdk, public AdvertDisplay {
public:
    // The local login has no server to wait for; a short delay keeps its answer asynchronous, as
    // a real channel's is, without holding the lobby back (the start-up scene waits 0.5 s before
    // it asks).
    static constexpr float kLoginDelaySeconds = 0.05f;
    static constexpr float kInterCloseDelaySeconds = 2.0f;
    static constexpr float kRewardVideoSeconds = 5.0f;
    static constexpr float kInterMinIntervalSeconds = 60.0f;
    // Level numbers count from 0: the first interstitial may follow the third level.
    static constexpr int kInterFirstLevel = 2;
    static constexpr int kChannelValue = 1;

    explicit LocalChannelSdk(LocalSdkSettings settings = {});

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
    int ChannelValue() override { return kChannelValue; }
    void Tick() override;

    // What the placeholders show.
    AdvertDisplay* Adverts() override { return this; }
    bool BannerShown() const override { return _bannerShown; }
    const std::string& BannerPosition() const { return _bannerPosition; }
    bool InterOpen() const override { return _interOpenedAt.has_value(); }
    bool InterClosable() const override;
    float InterSecondsToClose() const override;
    void CloseInter() override;
    bool VideoPlaying() const override { return _videoStartedAt.has_value(); }
    float VideoSecondsLeft() const override;
    void CloseVideo() override;
    bool BigNativeShown() const override { return _bigNativeShown; }

    void SwitchAccount() override { PostSwitchAccount(); }
    void Logout() override { PostLogout(); }

    // Whether the interstitial rules allow one now, and why not.
    bool InterAllowed(std::string* reason = nullptr) const;

    const LocalSdkSettings& Settings() const { return _settings; }
    const std::vector<std::string>& AnalyticsLines() const { return _analyticsMemory; }
    std::filesystem::path AnalyticsFile() const;
    std::filesystem::path ArchiveFile(const std::string& version) const;

    // A cloud-save version is 1 to 32 of letters, digits, '.', '_' and '-', not starting with
    // '.', so that it always names a file inside the cloud-save folder.
    static bool ValidVersion(const std::string& version);
    static bool ContainsBlockedWord(const std::string& text);

private:
    double Now() const;
    void FinishVideo(const std::string& code);
    void CloseInterNow();
    void AppendAnalytics(const std::string& line);
    // Reads the save of a version: true with the data or null; false (logged) when damaged.
    bool ReadArchive(const std::string& version, std::optional<std::string>& data);
    bool WriteArchive(const std::string& version, const std::string& data);
    bool RemoveArchive(const std::string& version);
    bool CheckVersion(const char* operation, const std::string& version);
    void AnswerArchive(int code, const std::string& msg, const std::string& version,
                       const std::optional<std::string>* data);

    LocalSdkSettings _settings;
    std::optional<double> _loginDueAt;
    bool _bannerShown = false;
    std::string _bannerPosition;
    std::optional<double> _interOpenedAt;
    std::optional<double> _lastInterAt;
    std::optional<double> _videoStartedAt;
    bool _bigNativeShown = false;
    std::map<std::string, std::string> _archiveMemory;
    std::vector<std::string> _analyticsMemory;
};
