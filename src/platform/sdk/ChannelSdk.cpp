/*
 * Holds the one installed SDK and carries its answers to the game. An implementation posts
 * closures into its own queue; each frame the dispatcher ticks the SDK and then runs what is
 * queued. The closures look up their handler or listener only when they run. The first Get
 * installs the local SDK if nothing else was installed.
 */
#include "platform/sdk/ChannelSdk.h"

#include "platform/app/App.h"
#include "platform/sdk/ClientEventBus.h"
#include "platform/sdk/LocalChannelSdk.h"

namespace {

std::shared_ptr<ChannelSdk> g_sdk;

// Delivers the SDK's answers at the start of every frame (the event bus has its own dispatcher).
class SdkDispatcher : public AppService {
public:
    ServiceSlot Slot() const override { return ServiceSlot::SdkAnswers; }
    void BeginFrame() override {
        if (g_sdk) {
            // Held for the delivery: a callback may install another SDK.
            std::shared_ptr<ChannelSdk> sdk = g_sdk;
            // Ticking first lets an answer whose timer has just run out go out in this same frame.
            sdk->Tick();
            sdk->DeliverQueued();
        }
    }
};

SdkDispatcher g_dispatcher;

}  // namespace

ChannelSdk& ChannelSdk::Get() {
    if (!g_sdk) Install(nullptr);
    return *g_sdk;
}

void ChannelSdk::Install(std::shared_ptr<ChannelSdk> sdk) {
    // Replacing the pointer gives up this reference to the old SDK, whose queue dies with it once
    // no one else holds it.
    g_sdk = sdk ? std::move(sdk) : std::make_shared<LocalChannelSdk>();
    App::Get().AddService(&g_dispatcher);
}

void ChannelSdk::DeliverQueued() {
    if (_queue.empty()) return;
    std::vector<std::function<void()>> due;
    // Swapping empties the queue before anything runs, so an answer that posts another neither
    // disturbs this loop nor extends it.
    due.swap(_queue);
    for (auto& answer : due) answer();
}

void ChannelSdk::PostLoginSuccess() {
    // Capturing the bare pointer works because the queue belongs to this object and the dispatcher
    // keeps the object alive during delivery.
    Post([this] { Invoke(_callback.OnLoginSuccess); });
}
void ChannelSdk::PostLoginFailed() {
    Post([this] { Invoke(_callback.OnLoginFailed); });
}
void ChannelSdk::PostInitSuccess() {
    Post([this] { Invoke(_callback.OnInitSuccess); });
}
void ChannelSdk::PostInitFailed() {
    Post([this] { Invoke(_callback.OnInitFailed); });
}
void ChannelSdk::PostSwitchAccount() {
    Post([this] { Invoke(_callback.OnSwitchAccount); });
}
void ChannelSdk::PostLogout() {
    Post([this] { Invoke(_callback.OnLogout); });
}

void ChannelSdk::PostRewardVideo(std::string code) {
    Post([this, code = std::move(code)] {
        if (_rewardVideoListener) {
            // A copy: the listener may replace itself while it runs.
            RewardVideoListener listener = _rewardVideoListener;
            listener(code);
        }
    });
}

void ChannelSdk::PostGameArchive(std::string message) {
    Post([this, message = std::move(message)] {
        if (_gameArchiveListener) {
            GameArchiveListener listener = _gameArchiveListener;
            listener(message);
        }
    });
}

void ChannelSdk::PostResource(std::string message) {
    Post([this, message = std::move(message)] {
        if (_resourceListener) {
            ResourceListener listener = _resourceListener;
            listener(message);
        }
    });
}

void ChannelSdk::PostBlockedWords(bool succeeded, bool containsBlocked) {
    Post([this, succeeded, containsBlocked] {
        if (_blockedWordsListener) {
            BlockedWordsListener listener = _blockedWordsListener;
            listener(succeeded, containsBlocked);
        }
    });
}
