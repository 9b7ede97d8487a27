/*
 * Turns events from the client-event bus into activation of the wired placeholder objects,
 * listening from Awake until OnDestroy.
 */
#include "services/ADManager.h"

#include "platform/log/Assert.h"
#include "platform/scene/GameObject.h"

namespace {
// Awake and OnDestroy both walk this list, so registering and unregistering stay matched; a new
// case in the handler also needs its type here.
constexpr ClientEventType kHeard[] = {ClientEventType::ShowBanner, ClientEventType::HideBanner,
                                      ClientEventType::ShowInter, ClientEventType::ShowVideo,
                                      ClientEventType::ShowBigNative};
}

void ADManager::Awake() {
    HAULERS_ASSERT(_wired.banner && _wired.inter && _wired.video && _wired.bigNative,
                   "the advert manager is wired with its four placeholders before it wakes");
    for (ClientEventType type : kHeard) ClientEventBus::Register(type, this);
}

void ADManager::OnDestroy() {
    for (ClientEventType type : kHeard) ClientEventBus::Unregister(type, this);
}

void ADManager::OnClientEventHandler(ClientEventType type, const std::vector<std::string>& /*param*/) {
    switch (type) {
        case ClientEventType::ShowBanner: _wired.banner->SetActive(true); break;
        case ClientEventType::HideBanner: _wired.banner->SetActive(false); break;
        // Activating the object runs its AdvertPlaceholder's OnEnable, which refreshes the texts
        // at once.
        case ClientEventType::ShowInter: _wired.inter->SetActive(true); break;
        case ClientEventType::ShowVideo: _wired.video->SetActive(true); break;
        case ClientEventType::ShowBigNative: _wired.bigNative->SetActive(true); break;
        default: break;  // ReturnGame: nothing to show
    }
}
