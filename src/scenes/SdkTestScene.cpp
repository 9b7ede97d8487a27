#include "scenes/SdkTestScene.h"

#include <string_view>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/sdk/ChannelSdk.h"
#include "platform/sdk/LocalChannelSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "scenes/StartupScene.h"
#include "scenes/StartupViews.h"
#include "services/AdsPanel.h"
#include "services/CanvasManager.h"
#include "services/LoginPanel.h"
#include "services/OtherPanel.h"

namespace {

using namespace StartupViews;

const Color kInk{0.16f, 0.17f, 0.22f, 1.0f};
const Color kPanel{1.0f, 1.0f, 1.0f, 0.92f};
const Color kTab{0.35f, 0.40f, 0.55f, 1.0f};
const Color kAction{0.22f, 0.55f, 0.95f, 1.0f};

constexpr float kTopPx = 40.0f;
constexpr float kBottomPx = kBannerHeightPx + 70.0f;  // above the banner strip and the hint
constexpr float kButtonWidthPx = 310.0f;
constexpr float kButtonHeightPx = 100.0f;
constexpr float kRowPx = 124.0f;

// A panel filling the space under the switcher.
GameObject* Panel(Scene& scene, const char* name, Transform* parent) {
    GameObject* obj = scene.CreateObject(name, parent);
    auto* rect = obj->AddComponent<RectTransform>();
    rect->SetAnchors(Vector2(0, 0), Vector2(1, 1));
    rect->SetPivot(Vector2(0.5f, 1.0f));
    rect->SetAnchoredPosition(Vector2(0, -(kTopPx + 210)));
    rect->SetSizeDelta(Vector2(-40, -(kTopPx + 210 + kBottomPx)));
    auto* bg = obj->AddComponent<UiImage>();
    bg->SetSprite(Sprite::RoundedBox);
    bg->SetColor(kPanel);
    return obj;
}

// The i-th button of a panel's two-column grid.
Button* GridButton(Scene& scene, Transform* panel, int i, std::string_view text) {
    float x = (i % 2 == 0 ? -1.0f : 1.0f) * (kButtonWidthPx / 2 + 10);
    float y = -90.0f - static_cast<float>(i / 2) * kRowPx;
    return MakeButton(scene, "Button", panel, text, Vector2(0.5f, 1.0f), Vector2(x, y),
                      Vector2(kButtonWidthPx, kButtonHeightPx), kAction);
}

void HideBigNative(void*) {
    ChannelSdk::Get().HideBigNative();
}

GameObject* BuildLoginPanel(Scene& scene, Transform* parent) {
    GameObject* obj = Panel(scene, "LoginPanel", parent);
    Transform* t = obj->transform();
    auto* panel = obj->AddComponent<LoginPanel>();
    panel->StatusText = Label(scene, "Status", t, LoginPanel::Status(), 40, Vector2(0.5f, 1.0f), Vector2(0, -70),
                              Vector2(640, 60), kInk);
    panel->LoginButton = MakeButton(scene, "Button", t, "登录 Log in", Vector2(0.5f, 1.0f), Vector2(0, -90 - kRowPx),
                                    Vector2(kButtonWidthPx, kButtonHeightPx), kAction);
    panel->SwitchAccountButton = GridButton(scene, t, 4, "切换账号 Switch");
    panel->LogoutButton = GridButton(scene, t, 5, "登出 Log out");
    return obj;
}

GameObject* BuildAdsPanel(Scene& scene, Transform* parent) {
    GameObject* obj = Panel(scene, "AdsPanel", parent);
    Transform* t = obj->transform();
    auto* panel = obj->AddComponent<AdsPanel>();
    panel->ShowBannerAD = GridButton(scene, t, 0, "显示横幅 Show banner");
    panel->HideBannerAD = GridButton(scene, t, 1, "隐藏横幅 Hide banner");
    panel->GetInterFlag = GridButton(scene, t, 2, "插屏就绪? Inter ready?");
    panel->ShowInterAD = GridButton(scene, t, 3, "显示插屏 Show inter");
    panel->GetRewardADFlag = GridButton(scene, t, 4, "激励就绪? Video ready?");
    panel->ShowRewardAD = GridButton(scene, t, 5, "激励视频 Show video");
    panel->GetBigNativeAD = GridButton(scene, t, 6, "原生就绪? Native ready?");
    panel->ShowBigNativeAD = GridButton(scene, t, 7, "显示原生 Show native");
    // Not one of the panel's own operations: lets the tester take the native card away again.
    GridButton(scene, t, 9, "隐藏原生 Hide native")->OnClick.Add(nullptr, &HideBigNative);
    return obj;
}

GameObject* BuildOtherPanel(Scene& scene, Transform* parent) {
    GameObject* obj = Panel(scene, "OtherMethodsPanel", parent);
    Transform* t = obj->transform();
    auto* panel = obj->AddComponent<OtherPanel>();
    panel->getQueryGameDateURL = GridButton(scene, t, 0, "数据地址 Data URL");
    panel->setGameArchive = GridButton(scene, t, 1, "存档 Set archive");
    panel->getGameArchive = GridButton(scene, t, 2, "读档 Get archive");
    panel->clearGameArchive = GridButton(scene, t, 3, "清档 Clear archive");
    panel->UmCustomEvent = GridButton(scene, t, 4, "事件 Custom event");
    panel->UmCustomEvents = GridButton(scene, t, 5, "带值事件 Coin 100");
    panel->getBlockedWords = GridButton(scene, t, 6, "敏感词 Blocked words");
    panel->requestChannelValue = GridButton(scene, t, 7, "渠道值 Channel value");
    return obj;
}

}  // namespace

void RegisterSdkTestScene(const LaunchOptions& options) {
    ChannelSdk::Install(MakeLocalSdk(options, true));
    SceneManager::Register(kSdkTestSceneIndex, "SdkTest", &BuildSdkTestScene);
    UiSystem::Install();
}

void BuildSdkTestScene(Scene& scene) {
    GameObject* root = CanvasRoot(scene, "SdkTest", 0);
    Transform* t = root->transform();
    GameObject* bg = scene.CreateObject("Background", t);
    bg->AddComponent<RectTransform>()->Stretch();
    bg->AddComponent<UiImage>()->SetColor(Color(0.86f, 0.90f, 0.96f, 1.0f));
    Label(scene, "Title", t, "SDK 测试 SDK test", 52, Vector2(0.5f, 1.0f), Vector2(0, -(kTopPx + 40)), Vector2(700, 70),
          kInk);
    Label(scene, "Hint", t, "结果见日志 Answers appear in the log", 28, Vector2(0.5f, 0.0f),
          Vector2(0, kBannerHeightPx + 30), Vector2(700, 40), kInk);

    auto* switcher = root->AddComponent<CanvasManager>();
    const float tabY = -(kTopPx + 140);
    switcher->LoginButton = MakeButton(scene, "LoginButton", t, "登录 Login", Vector2(0.5f, 1.0f), Vector2(-230, tabY),
                                       Vector2(210, 90), kTab);
    switcher->AdsButton = MakeButton(scene, "AdsButton", t, "广告 Adverts", Vector2(0.5f, 1.0f), Vector2(0, tabY),
                                     Vector2(210, 90), kTab);
    switcher->OtherMethodsButton = MakeButton(scene, "OtherMethodsButton", t, "其他 Others", Vector2(0.5f, 1.0f),
                                              Vector2(230, tabY), Vector2(210, 90), kTab);
    switcher->LoginPanel = BuildLoginPanel(scene, t);
    switcher->AdsPanel = BuildAdsPanel(scene, t);
    switcher->OtherMethodsPanel = BuildOtherPanel(scene, t);
    switcher->GamePanel = {switcher->LoginPanel, switcher->AdsPanel, switcher->OtherMethodsPanel};
    switcher->AdsPanel->SetActive(false);
    switcher->OtherMethodsPanel->SetActive(false);

    GameObject* adverts = CanvasRoot(scene, "SDK", kAdvertCanvasOrder);
    BuildAdverts(scene, adverts->transform());
}
