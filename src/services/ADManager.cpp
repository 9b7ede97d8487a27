#include "services/ADManager.h"

#include "platform/scene/GameObject.h"

namespace {
constexpr ClientEventType kHeard[] = {ClientEventType::ShowBanner, ClientEventType::HideBanner,
                                      ClientEventType::ShowInter, ClientEventType::ShowVideo,
                                      ClientEventType::ShowBigNative};
}

void ADManager::Awake() {
    for (ClientEventType type : kHeard) ClientEventBus::Register(type, this);
}

void ADManager::OnDestroy() {
    for (ClientEventType type : kHeard) ClientEventBus::Unregister(type, this);
}

void ADManager::Show(GameObject* obj, bool shown) {
    if (obj) obj->SetActive(shown);
}

void ADManager::OnClientEventHandler(ClientEventType type, const std::vector<std::string>& /*param*/) {
    switch (type) {
        case ClientEventType::ShowBanner: Show(banner, true); break;
        case ClientEventType::HideBanner: Show(banner, false); break;
        case ClientEventType::ShowInter: Show(inter, true); break;
        case ClientEventType::ShowVideo: Show(video, true); break;
        case ClientEventType::ShowBigNative: Show(bigNative, true); break;
        default: break;  // ReturnGame: nothing to show
    }
}
