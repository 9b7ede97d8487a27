/*
 * Checks the two ways platform code answers the game: listeners set on the channel SDK, and the
 * client event bus. In both, a request or post only queues its answer, and nothing is heard until
 * a frame runs or the queue is delivered by hand. The tests use a scripted SDK or recording
 * listeners and compare what was heard, and in what order.
 */
#include <gtest/gtest.h>

#include "platform/app/App.h"
#include "platform/sdk/ChannelSdk.h"
#include "platform/sdk/ClientEventBus.h"
#include "platform/sdk/LocalChannelSdk.h"
#include "platform/sdk/ScriptedChannelSdk.h"

namespace {

class ChannelSdkTest : public ::testing::Test {
protected:
    // The installed SDK and the bus are shared by the whole process, so whatever a test leaves
    // behind would reach the next one.
    void TearDown() override {
        ChannelSdk::Install(nullptr);
        ClientEventBus::Reset();
    }
};

TEST_F(ChannelSdkTest, FacadeReachesTheInstalledSdkAndFallsBackToTheLocalOne) {
    auto scripted = std::make_shared<ScriptedChannelSdk>();
    ChannelSdk::Install(scripted);
    ChannelSdk::Get().ShowBanner("0");
    EXPECT_EQ(scripted->Calls(), std::vector<std::string>{"ShowBanner 0"});
    ChannelSdk::Install(nullptr);
    EXPECT_NE(dynamic_cast<LocalChannelSdk*>(&ChannelSdk::Get()), nullptr);
}

TEST_F(ChannelSdkTest, AnswersArriveAtTheNextFrameThroughTheListenerSetLast) {
    auto scripted = std::make_shared<ScriptedChannelSdk>();
    ChannelSdk::Install(scripted);
    std::vector<std::string> heard;
    ChannelSdk& sdk = ChannelSdk::Get();
    sdk.SetRewardVideoListener([&](const std::string& code) { heard.push_back("first " + code); });
    sdk.ShowRewardVideo();
    sdk.SetRewardVideoListener([&](const std::string& code) { heard.push_back("second " + code); });
    EXPECT_TRUE(heard.empty());
    App::Get().Frame(1.0f / 60.0f);
    // The listener is looked up when the answer is delivered, not when the video is requested, so
    // the replacement hears a request made before it was set.
    EXPECT_EQ(heard, std::vector<std::string>{"second 1"});

    // A listener that replaces itself while it runs is safe, and the new one hears the next answer.
    sdk.SetRewardVideoListener([&](const std::string& code) {
        heard.push_back("self " + code);
        ChannelSdk::Get().SetRewardVideoListener(nullptr);
    });
    scripted->rewardCode = std::string("0");
    sdk.ShowRewardVideo();
    sdk.ShowRewardVideo();
    App::Get().Frame(1.0f / 60.0f);
    // Two videos were requested but only one answer is heard: the listener removed itself during
    // the first, and the second found nobody.
    EXPECT_EQ(heard, (std::vector<std::string>{"second 1", "self 0"}));
}

class Recorder : public IClientEventListener {
public:
    explicit Recorder(std::vector<std::string>& log, std::string name) : _log(log), _name(std::move(name)) {}
    void OnClientEventHandler(ClientEventType type, const std::vector<std::string>& param) override {
        _log.push_back(_name + " " + std::to_string(static_cast<int>(type)) + (param.empty() ? "" : " " + param[0]));
        // Runs in the middle of a delivery and removes the other listener for this event type
        // only.
        if (removeOther) ClientEventBus::Unregister(type, removeOther);
    }
    IClientEventListener* removeOther = nullptr;

private:
    std::vector<std::string>& _log;
    std::string _name;
};

TEST_F(ChannelSdkTest, BusDeliversLaterInOrderAndNeverToARemovedListener) {
    std::vector<std::string> log;
    Recorder a(log, "a");
    Recorder b(log, "b");
    ClientEventBus::Register(ClientEventType::ShowBanner, &a);
    ClientEventBus::Register(ClientEventType::ShowBanner, &a);
    ClientEventBus::Register(ClientEventType::ShowBanner, &b);
    ClientEventBus::Register(ClientEventType::HideBanner, &b);
    ClientEventBus::Post(ClientEventType::ShowBanner, {"0"});
    ClientEventBus::Post(ClientEventType::HideBanner);
    EXPECT_TRUE(log.empty());
    App::Get().Frame(1.0f / 60.0f);
    // Registering a twice still gives one call. Listeners hear an event in the order they
    // registered, and events arrive in the order they were posted.
    EXPECT_EQ(log, (std::vector<std::string>{"a 1 0", "b 1 0", "b 2"}));

    log.clear();
    a.removeOther = &b;  // a removes b during the delivery: b is not called
    ClientEventBus::Post(ClientEventType::ShowBanner);
    ClientEventBus::DeliverQueued();
    // No parameter was posted, so the entry ends after the type number.
    EXPECT_EQ(log, std::vector<std::string>{"a 1"});
    EXPECT_EQ(ClientEventBus::ListenerCount(ClientEventType::ShowBanner), 1u);
}

}  // namespace
