/*
 * Builds a screen for trying the channel SDK by hand: a title, a hint, three tabs and, below them,
 * a login, an advert and a miscellaneous panel. Each panel builder lays out its buttons, gathers
 * them in a Wiring struct and hands that to the component that acts on them, so apart from one
 * button bound directly this code holds only the layout. RegisterSdkTestScene has to run before
 * the scene is opened, because it installs the SDK that is being tried.
 */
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
#include "presentation/UiBuilder.h"
#include "scenes/StartupScene.h"
#include "scenes/StartupViews.h"
#include "services/AdsPanel.h"
#include "services/CanvasManager.h"
#include "services/LoginPanel.h"
#include "services/OtherPanel.h"

namespace {

using namespace StartupViews;

constexpr float kTopPx = 40.0f;
constexpr float kBottomPx = kBannerHeightPx + 70.0f;  // above the banner strip and the hint
constexpr float kButtonWidthPx = 310.0f;
constexpr float kButtonHeightPx = 100.0f;
// Distance from one row to the next: with buttons 100 px high it leaves a gap of 24 px.
constexpr float kRowPx = 124.0f;

// A panel filling the space under the switcher.
GameObject* Panel(Scene& scene, const char* name, Transform* parent) {
    GameObject* obj = scene.CreateObject(name, parent);
    auto* rect = obj->AddComponent<RectTransform>();
    rect->SetAnchors(Vector2(0, 0), Vector2(1, 1));
    rect->SetPivot(Vector2(0.5f, 1.0f));
    rect->SetAnchoredPosition(Vector2(0, -(kTopPx + 210)));
    // With the anchors on the parent's corners the size is an inset: 40 px off the width, and off
    // the height 250 px at the top plus kBottomPx at the bottom. The 250 px repeat the offset set
    // in the line above, so change both together.
    rect->SetSizeDelta(Vector2(-40, -(kTopPx + 210 + kBottomPx)));
    auto* bg = obj->AddComponent<UiImage>();
    bg->SetSprite(Sprite::RoundedBox);
    bg->SetColor(UiPalette::TestPanel);
    return obj;
}

// The i-th button of a panel's two-column grid.
Button* GridButton(Scene& scene, Transform* panel, int i, std::string_view text) {
    UiBuilder b{scene};
    // Even numbers go left, odd ones right. Centres at -165 and 165 leave 20 px between buttons
    // 310 px wide.
    float x = (i % 2 == 0 ? -1.0f : 1.0f) * (kButtonWidthPx / 2 + 10);
    // The integer division gives the row: button 5 is in row 2, so y is -90 - 2 * 124 = -338.
    float y = -90.0f - static_cast<float>(i / 2) * kRowPx;
    return b.TextButton(panel, "Button", text, Vector2(0.5f, 1.0f), Vector2(x, y),
                        Vector2(kButtonWidthPx, kButtonHeightPx), UiPalette::StartupBlue);
}

// A plain function with an unused context pointer, which is the shape Bind is given below together
// with nullptr. The SDK is looked up on each call, not when the screen is built.
void HideBigNative(void*) { ChannelSdk::Get().HideBigNative(); }

GameObject* BuildLoginPanel(Scene& scene, Transform* parent) {
    UiBuilder b{scene};
    GameObject* obj = Panel(scene, "LoginPanel", parent);
    Transform* t = obj->transform();
    LoginPanel::Wiring w;
    // Shows the status as it is at build time; through the wiring the panel can reach the label
    // later.
    w.StatusText = b.Label(t, "Status", LoginPanel::Status(), 40, UiPalette::StartupInk, Vector2(0.5f, 1.0f),
                           Vector2(0, -70), Vector2(640, 60));
    // The label takes the place of row 0. This button stands alone in the centre of row 1, at y
    // -214, the height GridButton would give buttons 2 and 3.
    w.LoginButton = b.TextButton(t, "Button", "登录 Log in", Vector2(0.5f, 1.0f), Vector2(0, -90 - kRowPx),
                                 Vector2(kButtonWidthPx, kButtonHeightPx), UiPalette::StartupBlue);
    // Numbers 4 and 5 are row 2, directly under the login button.
    w.SwitchAccountButton = GridButton(scene, t, 4, "切换账号 Switch");
    w.LogoutButton = GridButton(scene, t, 5, "登出 Log out");
    obj->AddComponent<LoginPanel>()->Wire(w);
    return obj;
}

GameObject* BuildAdsPanel(Scene& scene, Transform* parent) {
    GameObject* obj = Panel(scene, "AdsPanel", parent);
    Transform* t = obj->transform();
    AdsPanel::Wiring w;
    w.ShowBannerAD = GridButton(scene, t, 0, "显示横幅 Show banner");
    w.HideBannerAD = GridButton(scene, t, 1, "隐藏横幅 Hide banner");
    w.GetInterFlag = GridButton(scene, t, 2, "插屏就绪? Inter ready?");
    w.ShowInterAD = GridButton(scene, t, 3, "显示插屏 Show inter");
    w.GetRewardADFlag = GridButton(scene, t, 4, "激励就绪? Video ready?");
    w.ShowRewardAD = GridButton(scene, t, 5, "激励视频 Show video");
    w.GetBigNativeAD = GridButton(scene, t, 6, "原生就绪? Native ready?");
    // Number 7 is the right-hand cell of row 3. The hide button below takes 9, straight under it,
    // and leaves cell 8 empty.
    w.ShowBigNativeAD = GridButton(scene, t, 7, "显示原生 Show native");
    obj->AddComponent<AdsPanel>()->Wire(w);
    // Not one of the panel's own operations: lets the tester take the native card away again.
    GridButton(scene, t, 9, "隐藏原生 Hide native")->Bind(nullptr, &HideBigNative);
    return obj;
}

GameObject* BuildOtherPanel(Scene& scene, Transform* parent) {
    GameObject* obj = Panel(scene, "OtherMethodsPanel", parent);
    Transform* t = obj->transform();
    OtherPanel::Wiring w;
    w.getQueryGameDateURL = GridButton(scene, t, 0, "数据地址 Data URL");
    w.setGameArchive = GridButton(scene, t, 1, "存档 Set archive");
    w.getGameArchive = GridButton(scene, t, 2, "读档 Get archive");
    w.clearGameArchive = GridButton(scene, t, 3, "清档 Clear archive");
    w.UmCustomEvent = GridButton(scene, t, 4, "事件 Custom event");
    w.UmCustomEvents = GridButton(scene, t, 5, "带值事件 Coin 100");
    w.getBlockedWords = GridButton(scene, t, 6, "敏感词 Blocked words");
    w.requestChannelValue = GridButton(scene, t, 7, "渠道值 Channel value");
    // Wired last, once each field of w has its button.
    obj->AddComponent<OtherPanel>()->Wire(w);
    return obj;
}

}  // namespace

void RegisterSdkTestScene(const LaunchOptions& options) {
    // Installed first, since the buttons of the scene reach the SDK through ChannelSdk::Get.
    ChannelSdk::Install(MakeLocalSdk(options, true));
    // Hands over the builder as a function, to be run when the scene is opened under this index.
    SceneManager::Register(kSdkTestSceneIndex, "SdkTest", &BuildSdkTestScene);
    UiSystem::Install();
}

void BuildSdkTestScene(Scene& scene) {
    UiBuilder b{scene};
    GameObject* root = CanvasRoot(scene, "SdkTest", 0);
    Transform* t = root->transform();
    GameObject* bg = scene.CreateObject("Background", t);
    bg->AddComponent<RectTransform>()->Stretch();
    bg->AddComponent<UiImage>()->SetColor(Color(0.86f, 0.90f, 0.96f, 1.0f));
    b.Label(t, "Title", "SDK 测试 SDK test", 52, UiPalette::StartupInk, Vector2(0.5f, 1.0f), Vector2(0, -(kTopPx + 40)),
            Vector2(700, 70));
    // Sits 30 px above the banner strip, inside the 70 px that kBottomPx keeps free under the
    // panels, so the two numbers belong together.
    b.Label(t, "Hint", "结果见日志 Answers appear in the log", 28, UiPalette::StartupInk, Vector2(0.5f, 0.0f),
            Vector2(0, kBannerHeightPx + 30), Vector2(700, 40));

    auto* switcher = root->AddComponent<CanvasManager>();
    CanvasManager::Wiring w;
    // This is -180. The tab centres are 230 px apart and the tabs 210 px wide, which leaves 20 px
    // between them.
    const float tabY = -(kTopPx + 140);
    w.LoginButton = b.TextButton(t, "LoginButton", "登录 Login", Vector2(0.5f, 1.0f), Vector2(-230, tabY),
                                 Vector2(210, 90), UiPalette::TestTab);
    w.AdsButton = b.TextButton(t, "AdsButton", "广告 Adverts", Vector2(0.5f, 1.0f), Vector2(0, tabY), Vector2(210, 90),
                               UiPalette::TestTab);
    w.OtherMethodsButton = b.TextButton(t, "OtherMethodsButton", "其他 Others", Vector2(0.5f, 1.0f), Vector2(230, tabY),
                                        Vector2(210, 90), UiPalette::TestTab);
    w.LoginPanel = BuildLoginPanel(scene, t);
    w.AdsPanel = BuildAdsPanel(scene, t);
    w.OtherMethodsPanel = BuildOtherPanel(scene, t);
    // The same three panels again as a list: a further panel has to be entered here as well as in
    // its own field.
    w.GamePanel = {w.LoginPanel, w.AdsPanel, w.OtherMethodsPanel};
    // The login panel is left active and is therefore the one seen first. The other two are
    // already built and wired when they are switched off.
    w.AdsPanel->SetActive(false);
    w.OtherMethodsPanel->SetActive(false);
    switcher->Wire(w);

    // The adverts get a canvas of their own, outside the root of the test screen, so switching
    // panels does not hide them.
    GameObject* adverts = CanvasRoot(scene, "SDK", kAdvertCanvasOrder);
    BuildAdverts(scene, adverts->transform());
}
