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
        for (GameObject** slot : {&manager->banner, &manager->inter, &manager->video, &manager->bigNative}) {
            *slot = s->CreateObject("placeholder", root->transform());
            (*slot)->SetActive(false);
        }
        s->EndBuild();
    }
    static void Send(ClientEventType type) {
        ClientEventBus::Post(type, {"0"});
        ClientEventBus::DeliverQueued();
    }
    // banner, inter, video, bigNative
    std::vector<bool> Shown() const {
        return {manager->banner->ActiveSelf(), manager->inter->ActiveSelf(), manager->video->ActiveSelf(),
                manager->bigNative->ActiveSelf()};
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
    Send(ClientEventType::ReturnGame);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, true, true})) << "inter, video and bigNative stay shown";
}

TEST_F(ADManagerTest, ListensToTheFiveAdvertEventsUntilDestroyed) {
    for (auto type : {ClientEventType::ShowBanner, ClientEventType::HideBanner, ClientEventType::ShowInter,
                      ClientEventType::ShowVideo, ClientEventType::ShowBigNative}) {
        EXPECT_EQ(ClientEventBus::ListenerCount(type), 1u);
    }
    EXPECT_EQ(ClientEventBus::ListenerCount(ClientEventType::ReturnGame), 0u);
    SceneManager::ActiveScene()->DestroyImmediate(manager->gameObject());
    for (auto type : {ClientEventType::ShowBanner, ClientEventType::HideBanner, ClientEventType::ShowInter,
                      ClientEventType::ShowVideo, ClientEventType::ShowBigNative}) {
        EXPECT_EQ(ClientEventBus::ListenerCount(type), 0u);
    }
    Send(ClientEventType::ShowBanner);  // must not reach the destroyed manager
}

}  // namespace
