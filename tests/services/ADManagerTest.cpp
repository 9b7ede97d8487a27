/*
 * Sends client events by hand and checks which advert placeholders ADManager shows or hides in
 * response. SetUp builds a small scene with the manager on a root object and four inactive
 * placeholders beneath it. Send posts an event and delivers it at once, so no frame and no SDK
 * call is needed, and Shown reads the result back from the wiring.
 */
#include "platform/scene/GameObject.h"
#include "services/ADManager.h"
#include "services/SdkFixture.h"

namespace {

class ADManagerTest : public SdkFixture {
protected:
    void SetUp() override {
        SdkFixture::SetUp();
        Scene* s = SceneManager::CreateEmpty(0, "Startup");
        s->BeginBuild();
        GameObject* root = s->CreateObject("Adverts");
        manager = root->AddComponent<ADManager>();
        ADManager::Wiring w;
        // Going through the addresses of the four fields fills each slot in the same way. The
        // placeholders start inactive, so one that is active later was shown by an event.
        for (GameObject** slot : {&w.banner, &w.inter, &w.video, &w.bigNative}) {
            *slot = s->CreateObject("placeholder", root->transform());
            (*slot)->SetActive(false);
        }
        // Wired before EndBuild, so the manager has its placeholders when the build of the scene
        // ends.
        manager->Wire(w);
        s->EndBuild();
    }
    static void Send(ClientEventType type) {
        ClientEventBus::Post(type, {"0"});
        ClientEventBus::DeliverQueued();
    }
    // banner, inter, video, bigNative
    std::vector<bool> Shown() const {
        const ADManager::Wiring& w = manager->Wired();
        return {w.banner->ActiveSelf(), w.inter->ActiveSelf(), w.video->ActiveSelf(), w.bigNative->ActiveSelf()};
    }

    ADManager* manager = nullptr;
};

TEST_F(ADManagerTest, EachEventShowsItsPlaceholderAndOnlyTheBannerHides) {
    Send(ClientEventType::HideBanner);  // with no ShowBanner before it
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, false}));
    Send(ClientEventType::ShowBanner);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false, false, false}));
    Send(ClientEventType::ShowInter);
    Send(ClientEventType::ShowVideo);
    Send(ClientEventType::ShowBigNative);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, true, true, true}));
    Send(ClientEventType::HideBanner);
    // ReturnGame changes nothing, as the manager does not listen to it; the next test counts no
    // listener for it.
    Send(ClientEventType::ReturnGame);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, true, true})) << "inter, video and bigNative stay shown";
}

TEST_F(ADManagerTest, ListensToTheFiveAdvertEventsUntilDestroyed) {
    for (auto type : {ClientEventType::ShowBanner, ClientEventType::HideBanner, ClientEventType::ShowInter,
                      ClientEventType::ShowVideo, ClientEventType::ShowBigNative}) {
        // The fixture reset the bus, so this single listener is the manager's.
        EXPECT_EQ(ClientEventBus::ListenerCount(type), 1u);
    }
    EXPECT_EQ(ClientEventBus::ListenerCount(ClientEventType::ReturnGame), 0u);
    // Destroying the object must take its five subscriptions off the bus: each count goes from 1
    // to 0.
    SceneManager::ActiveScene()->DestroyImmediate(manager->gameObject());
    for (auto type : {ClientEventType::ShowBanner, ClientEventType::HideBanner, ClientEventType::ShowInter,
                      ClientEventType::ShowVideo, ClientEventType::ShowBigNative}) {
        EXPECT_EQ(ClientEventBus::ListenerCount(type), 0u);
    }
    Send(ClientEventType::ShowBanner);  // must not reach the destroyed manager
}

}  // namespace
