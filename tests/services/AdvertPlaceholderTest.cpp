/*
 * Exercises AdvertPlaceholder and LoginPanel against two channels: the scripted one from
 * SdkFixture, which offers no advert display, and a LocalChannelSdk that InstallLocal puts in its
 * place. Make builds a scene around a single component. The placeholder follows its advert as
 * frames are played, while the panel's account answers are delivered from the SDK's queue by hand.
 */
#include "platform/scene/GameObject.h"
#include "platform/sdk/LocalChannelSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/AdvertPlaceholder.h"
#include "services/LoginPanel.h"
#include "services/SdkFixture.h"

namespace {

// The stand-in adverts and the login panel reach the channel through its interface only: the
// local SDK's advert display drives them, and a channel that draws its own adverts (the scripted
// one here) leaves them inert.
class AdvertPlaceholderTest : public SdkFixture {
protected:
    // The arguments go on to the component, which is created inside the build of a fresh,
    // otherwise empty scene.
    template <class T, class... Args>
    T* Make(Args... args) {
        Scene* s = SceneManager::CreateEmpty(0, "Startup");
        s->BeginBuild();
        T* c = s->CreateObject("Under test")->AddComponent<T>(args...);
        s->EndBuild();
        return c;
    }
    std::shared_ptr<LocalChannelSdk> InstallLocal() {
        LocalSdkSettings settings;
        // Without the rules the interstitial shows at once, though no level is stored here.
        settings.interstitialRules = false;
        auto local = std::make_shared<LocalChannelSdk>(settings);
        ChannelSdk::Install(local);
        return local;
    }
};

TEST_F(AdvertPlaceholderTest, OnAChannelThatDrawsItsOwnAdvertsThePlaceholderOnlyCloses) {
    EXPECT_EQ(ChannelSdk::Get().Adverts(), nullptr);
    AdvertPlaceholder* inter = Make<AdvertPlaceholder>(AdvertKind::Inter);
    RunFrames(2);
    EXPECT_TRUE(inter->gameObject()->ActiveSelf());
    // With no display to count down, the label offers closing from the start.
    EXPECT_EQ(inter->CloseText(), "关闭");
    // No SDK is involved, so the object goes inactive within the call.
    inter->Close();
    EXPECT_FALSE(inter->gameObject()->ActiveSelf());
}

TEST_F(AdvertPlaceholderTest, TheLocalInterstitialCountsDownToItsCloseButtonAndCloses) {
    auto local = InstallLocal();
    ASSERT_EQ(ChannelSdk::Get().Adverts(), local.get());
    AdvertPlaceholder* inter = Make<AdvertPlaceholder>(AdvertKind::Inter);
    local->ShowInter();
    // The label takes up the advert's state with a frame.
    RunFrames(1);
    EXPECT_EQ(inter->CloseText(), "2 秒后可关闭");
    inter->Close();  // not closable yet
    EXPECT_TRUE(local->InterOpen());
    RunSeconds(LocalChannelSdk::kInterCloseDelaySeconds + 0.1f);
    // Now the press reaches the SDK: the advert is closed at once, and the placeholder disappears
    // with the next frame.
    inter->Close();
    EXPECT_FALSE(local->InterOpen());
    RunFrames(1);
    EXPECT_FALSE(inter->gameObject()->ActiveSelf());
}

TEST_F(AdvertPlaceholderTest, TheLoginPanelsAccountActionsReachTheChannel) {
    Scene* s = SceneManager::CreateEmpty(0, "Startup");
    s->BeginBuild();
    GameObject* root = s->CreateObject("Login panel");
    LoginPanel* panel = root->AddComponent<LoginPanel>();
    // Each call makes a new child button, so the three wired below are distinct.
    auto button = [&] { return s->CreateObject("Button", root->transform())->AddComponent<Button>(); };
    panel->Wire({button(), button(), button(), s->CreateObject("Status", root->transform())->AddComponent<UiText>()});
    s->EndBuild();
    // The scripted channel has no account screens of its own: nothing is asked.
    panel->SwitchAccount();
    panel->Logout();
    EXPECT_EQ(ChannelSdk::Get().QueuedCount(), 0u);
    // The panel was built before this swap and its clicks must still reach the new channel, so it
    // cannot hold on to the one it started with.
    InstallLocal();
    int switched = 0, loggedOut = 0;
    ChannelSdk::Get().Callback().OnSwitchAccount = [&] { ++switched; };
    ChannelSdk::Get().Callback().OnLogout = [&] { ++loggedOut; };
    panel->Wired().SwitchAccountButton->Click();
    panel->Wired().LogoutButton->Click();
    // The handlers run on delivery, not within the clicks.
    ChannelSdk::Get().DeliverQueued();
    EXPECT_EQ(switched, 1);
    EXPECT_EQ(loggedOut, 1);
}

}  // namespace
