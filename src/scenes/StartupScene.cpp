#include "scenes/StartupScene.h"

#include "core/Data.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/sdk/LocalChannelSdk.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "scenes/StartupViews.h"
#include "services/ADManager.h"
#include "services/AdvertPlaceholder.h"
#include "services/AgeTipBtnShow.h"
#include "services/FirstIn.h"
#include "services/TarnBannerPoll.h"

std::shared_ptr<LocalChannelSdk> MakeLocalSdk(const LaunchOptions& options, bool testScreens) {
    LocalSdkSettings settings;
    settings.dataDir = DataDirectory(options.dataDir);
    settings.loginSucceeds = options.sdkLogin != "fail";
    // No one clicks an advert away in a headless or autoplayed run.
    settings.unattended = options.headless || options.autoplay;
    settings.interstitialRules = !testScreens;
    settings.levelNumber = [] { return Data().Level(); };
    return std::make_shared<LocalChannelSdk>(std::move(settings));
}

void RegisterStartupScene(const LaunchOptions& options) {
    ChannelSdk::Install(MakeLocalSdk(options, false));
    SceneManager::Register(kStartupSceneIndex, "Startup", &BuildStartupScene);
    // The retry and advert buttons need the UI's pointer step.
    UiSystem::Install();
}

void BuildStartupScene(Scene& scene) {
    // Kept across the load of the game scene: the login, the adverts and the age tip.
    GameObject* sdk = StartupViews::CanvasRoot(scene, "SDK", StartupViews::kAdvertCanvasOrder);
    FirstIn* firstIn = sdk->AddComponent<FirstIn>();
    BuildAdverts(scene, sdk->transform());
    sdk->AddComponent<TarnBannerPoll>();
    GameObject* ageTip = StartupViews::AgeTip(scene, sdk->transform());
    ageTip->AddComponent<AgeTipBtnShow>();

    // The start-up screen itself goes with the load.
    GameObject* screen = StartupViews::Screen(scene);
    GameObject* failed = StartupViews::LoginFailedPanel(scene, screen->transform(), firstIn);
    failed->SetActive(false);
    firstIn->Wire({failed});
}

ADManager* BuildAdverts(Scene& scene, Transform* parent) {
    GameObject* adverts = scene.CreateObject("Adverts", parent);
    adverts->AddComponent<RectTransform>()->Stretch();
    ADManager* manager = adverts->AddComponent<ADManager>();
    ADManager::Wiring w;
    // Later siblings draw on top: the full-screen adverts cover the banner and the native card.
    w.banner = StartupViews::Advert(scene, adverts->transform(), AdvertKind::Banner);
    w.bigNative = StartupViews::Advert(scene, adverts->transform(), AdvertKind::BigNative);
    w.inter = StartupViews::Advert(scene, adverts->transform(), AdvertKind::Inter);
    w.video = StartupViews::Advert(scene, adverts->transform(), AdvertKind::Video);
    for (GameObject* obj : {w.banner, w.inter, w.video, w.bigNative}) obj->SetActive(false);
    manager->Wire(w);
    return manager;
}
