/*
 * Times two start-up components on the fixture's fixed step by checking just before and just after
 * the moment each one acts.
 */
#include "platform/scene/GameObject.h"
#include "services/AgeTipBtnShow.h"
#include "services/SdkFixture.h"
#include "services/TarnBannerPoll.h"

namespace {

using BannerAndAgeTipTest = SdkFixture;

TEST_F(BannerAndAgeTipTest, BannerIsAskedForOnceAfterOneSecond) {
    Scene* s = SceneManager::CreateEmpty(0, "Startup");
    s->CreateObject("Banner")->AddComponent<TarnBannerPoll>();
    RunSeconds(0.9f);
    EXPECT_EQ(sdk->Count("ShowBanner 0"), 0);
    // 0.9 s and then 1.1 s lie on either side of the one-second mark.
    RunSeconds(0.2f);
    EXPECT_EQ(sdk->Count("ShowBanner 0"), 1);
    RunSeconds(3.0f);
    // Three more seconds bring no second request and no other call.
    EXPECT_EQ(sdk->Calls(), std::vector<std::string>{"ShowBanner 0"});
}

TEST_F(BannerAndAgeTipTest, AgeTipHidesItselfAfterThreeSeconds) {
    Scene* s = SceneManager::CreateEmpty(0, "Startup");
    GameObject* tip = s->CreateObject("AgeTip");
    tip->AddComponent<AgeTipBtnShow>();
    RunSeconds(2.9f);
    EXPECT_TRUE(tip->ActiveSelf());
    RunSeconds(0.2f);
    EXPECT_FALSE(tip->ActiveSelf());
}

}  // namespace
