#pragma once
// The channel SDK: account login, adverts (banner, interstitial, rewarded video, large native
// advert), cloud save, game-data query, analytics, the blocked-words query and the channel value.
//
// Game code reaches it through the facade: `ChannelSdk::Get().ShowBanner("0")`. One
// implementation is installed at a time (`ChannelSdk::Install`); with none installed, an
// offline local SDK that keeps its cloud saves in memory answers.
//
// Every answer and callback reaches the game on the game thread at the start of a later frame:
// implementations queue them (`Post`), and a frame-loop service delivers the queue in its
// BeginFrame. The listener of a kind is looked up when the answer is delivered, so setting a
// listener replaces the earlier one even for answers already on their way.
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The login callback object. The game sets the handlers and reads and writes the logged-in flag;
// each slot holds one handler, and setting it replaces what was there. An empty slot is skipped.
struct SdkLoginCallback {
    std::function<void()> OnLoginSuccess;
    std::function<void()> OnLoginFailed;
    std::function<void()> OnInitSuccess;
    std::function<void()> OnInitFailed;
    std::function<void()> OnSwitchAccount;
    std::function<void()> OnLogout;
    bool IsLogin = false;
};

class AdvertDisplay;

class ChannelSdk {
public:
    // Rewarded video: "1" when the reward was earned, any other code when closed early or failed.
    using RewardVideoListener = std::function<void(const std::string& code)>;
    // Cloud save (set, get and clear answer alike): a JSON object as text.
    using GameArchiveListener = std::function<void(const std::string& message)>;
    // Game-data query: the address of the game data of the asked version.
    using ResourceListener = std::function<void(const std::string& message)>;
    // Blocked-words query: whether the query succeeded, and whether the text holds a blocked word.
    using BlockedWordsListener = std::function<void(bool succeeded, bool containsBlocked)>;

    virtual ~ChannelSdk() = default;

    // The installed implementation (the in-memory local SDK when none was installed).
    static ChannelSdk& Get();
    // Installs `sdk` as the one the game reaches; null restores the default. Install before the
    // first scene is built: the login callbacks and listeners belong to the implementation, and
    // pending answers of the previous one are dropped with it.
    static void Install(std::shared_ptr<ChannelSdk> sdk);

    // Login. The outcome comes back through OnLoginSuccess or OnLoginFailed.
    SdkLoginCallback& Callback() { return _callback; }
    virtual void Login() = 0;

    // Banner with a position code ("0": the top edge of the screen).
    virtual void ShowBanner(const std::string& position) = 0;
    virtual void HideBanner() = 0;

    virtual bool IsInterReady() = 0;
    virtual void ShowInter() = 0;

    // The rewarded video's result goes to the one listener set here.
    void SetRewardVideoListener(RewardVideoListener listener) { _rewardVideoListener = std::move(listener); }
    virtual bool IsRewardVideoReady() = 0;
    virtual void ShowRewardVideo() = 0;

    virtual bool IsBigNativeReady() = 0;
    virtual void ShowBigNative() = 0;
    virtual void HideBigNative() = 0;

    // Cloud save by version: set, get and clear all answer through the cloud-save listener.
    void SetGameArchiveListener(GameArchiveListener listener) { _gameArchiveListener = std::move(listener); }
    virtual void SetGameArchive(const std::string& version, const std::string& data) = 0;
    virtual void GetGameArchive(const std::string& version) = 0;
    virtual void ClearGameArchive(const std::string& version) = 0;

    void SetResourceListener(ResourceListener listener) { _resourceListener = std::move(listener); }
    virtual void QueryGameData(const std::string& version) = 0;

    // Analytics: an event, or an event with a value.
    virtual void CustomEvent(const std::string& eventName) = 0;
    virtual void CustomEvent(const std::string& key, const std::string& value) = 0;

    void SetBlockedWordsListener(BlockedWordsListener listener) { _blockedWordsListener = std::move(listener); }
    virtual void GetBlockedWords(const std::string& text) = 0;

    virtual int ChannelValue() = 0;

    // Account actions the player takes in the SDK's own screens; a channel without them ignores
    // them.
    virtual void SwitchAccount() {}
    virtual void Logout() {}
    // The adverts the game draws itself, or null when the channel draws its own.
    virtual AdvertDisplay* Adverts() { return nullptr; }

    // Frame-loop side: Tick lets an implementation advance its own timers (called at the start
    // of every frame, before delivery); DeliverQueued runs the answers queued so far. Answers
    // posted while delivering wait for the next frame.
    virtual void Tick() {}
    void DeliverQueued();
    size_t QueuedCount() const { return _queue.size(); }

protected:
    void Post(std::function<void()> answer) { _queue.push_back(std::move(answer)); }
    // Queue the answers of each kind; the slot is read at delivery.
    void PostLoginSuccess();
    void PostLoginFailed();
    void PostInitSuccess();
    void PostInitFailed();
    void PostSwitchAccount();
    void PostLogout();
    void PostRewardVideo(std::string code);
    void PostGameArchive(std::string message);
    void PostResource(std::string message);
    void PostBlockedWords(bool succeeded, bool containsBlocked);

private:
    static void Invoke(const std::function<void()>& slot) {
        if (slot) slot();
    }

    SdkLoginCallback _callback;
    RewardVideoListener _rewardVideoListener;
    GameArchiveListener _gameArchiveListener;
    ResourceListener _resourceListener;
    BlockedWordsListener _blockedWordsListener;
    std::vector<std::function<void()>> _queue;
};
