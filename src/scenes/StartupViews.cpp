#include "scenes/StartupViews.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "services/FirstIn.h"

namespace StartupViews {

GameObject* Screen(Scene& scene) { return scene.CreateObject("StartupScreen"); }

GameObject* LoginFailedPanel(Scene& scene, Transform* parent, FirstIn* /*firstIn*/) {
    return scene.CreateObject("LoginFailed", parent);
}

GameObject* AgeTip(Scene& scene, Transform* parent) { return scene.CreateObject("AgeTip", parent); }

GameObject* Advert(Scene& scene, Transform* parent, AdvertKind kind) {
    static const char* const kNames[] = {"BannerAdvert", "InterAdvert", "VideoAdvert", "BigNativeAdvert"};
    GameObject* obj = scene.CreateObject(kNames[static_cast<int>(kind)], parent);
    obj->AddComponent<AdvertPlaceholder>(kind);
    return obj;
}

}  // namespace StartupViews
