#include "services/AdvertPlaceholder.h"

#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/sdk/ChannelSdk.h"
#include "platform/sdk/LocalChannelSdk.h"

namespace {
int CeilSeconds(double seconds) { return static_cast<int>(std::ceil(seconds - 1e-6)); }
}  // namespace

AdvertPlaceholder::AdvertPlaceholder(AdvertKind kind) : _kind(kind) { SetWantsUpdate(); }

LocalChannelSdk* AdvertPlaceholder::Local() { return dynamic_cast<LocalChannelSdk*>(&ChannelSdk::Get()); }

bool AdvertPlaceholder::Showing(const LocalChannelSdk& sdk) const {
    switch (_kind) {
        case AdvertKind::Banner: return sdk.BannerShown();
        case AdvertKind::Inter: return sdk.InterOpen();
        case AdvertKind::Video: return sdk.VideoPlaying();
        case AdvertKind::BigNative: return sdk.BigNativeShown();
    }
    return false;
}

void AdvertPlaceholder::Update() {
    LocalChannelSdk* sdk = Local();
    if (!sdk) return;
    // The banner is hidden by its own bus event; the others end here when the SDK says so.
    if (_kind != AdvertKind::Banner && !Showing(*sdk)) gameObject()->SetActive(false);
}

void AdvertPlaceholder::Close() {
    LocalChannelSdk* sdk = Local();
    if (!sdk) return;
    if (_kind == AdvertKind::Inter) sdk->CloseInter();
    if (_kind == AdvertKind::Video) sdk->CloseVideo();
}

std::string AdvertPlaceholder::CloseText() const {
    const LocalChannelSdk* sdk = Local();
    if (!sdk) return "Close";
    if (_kind == AdvertKind::Inter && sdk->InterOpen() && !sdk->InterClosable()) {
        return "Close in " + std::to_string(CeilSeconds(sdk->InterSecondsToClose())) + " s";
    }
    if (_kind == AdvertKind::Video && sdk->VideoPlaying()) return "Close (no reward)";
    return "Close";
}

std::string AdvertPlaceholder::StatusText() const {
    const LocalChannelSdk* sdk = Local();
    if (_kind == AdvertKind::Video && sdk && sdk->VideoPlaying()) {
        return "Reward in " + std::to_string(CeilSeconds(sdk->VideoSecondsLeft())) + " s";
    }
    return "";
}
