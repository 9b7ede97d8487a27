/*
 * Mirrors the local SDK's advert state onto one on-screen object by polling. Activation forces a
 * full refresh, and Update then either hides the object or refreshes it again. A click on the
 * close button only tells the SDK; the object disappears once Update sees the changed state.
 */
#include "services/AdvertPlaceholder.h"

#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/sdk/AdvertDisplay.h"
#include "platform/sdk/ChannelSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "presentation/GameStrings.h"

namespace {
// Rounds up, so 1.2 seconds reads as 2 and 0 appears only when no time is left.
int CeilSeconds(float seconds) { return static_cast<int>(std::ceil(seconds)); }
}  // namespace

AdvertPlaceholder::AdvertPlaceholder(AdvertKind kind) : _kind(kind) { SetWantsUpdate(); }

AdvertDisplay* AdvertPlaceholder::Display() { return ChannelSdk::Get().Adverts(); }

void AdvertPlaceholder::Wire(const Wiring& wiring) {
    _wired = wiring;
    // Drops any earlier subscription, so rewiring without a close button leaves none behind.
    _close = {};
    if (_wired.closeButton) _close = _wired.closeButton->OnClick.Subscribe(this, &AdvertPlaceholder::Close);
}

bool AdvertPlaceholder::Showing(const AdvertDisplay& sdk) const {
    switch (_kind) {
        case AdvertKind::Banner: return sdk.BannerShown();
        case AdvertKind::Inter: return sdk.InterOpen();
        case AdvertKind::Video: return sdk.VideoPlaying();
        case AdvertKind::BigNative: return sdk.BigNativeShown();
    }
    return false;
}

void AdvertPlaceholder::OnEnable() {
    // No running countdown gives -1, so the next Refresh writes the texts even when the count is
    // 0.
    _shownCountdown = -1;
    if (AdvertDisplay* sdk = Display()) Refresh(*sdk);
}

void AdvertPlaceholder::Update() {
    AdvertDisplay* sdk = Display();
    if (!sdk) return;
    // The banner is hidden by its own bus event; the others end here when the SDK says so.
    if (_kind != AdvertKind::Banner && !Showing(*sdk)) {
        gameObject()->SetActive(false);
        return;
    }
    Refresh(*sdk);
}

void AdvertPlaceholder::Refresh(const AdvertDisplay& sdk) {
    int countdown = 0;
    if (_kind == AdvertKind::Inter) countdown = CeilSeconds(sdk.InterSecondsToClose());
    if (_kind == AdvertKind::Video) countdown = CeilSeconds(sdk.VideoSecondsLeft());
    // Set before the early return below, so the button follows the SDK on every call and not just
    // when the whole second changes.
    if (_wired.closeButton) _wired.closeButton->SetInteractable(_kind != AdvertKind::Inter || sdk.InterClosable());
    if (countdown == _shownCountdown) return;
    _shownCountdown = countdown;
    if (_wired.closeLabel) _wired.closeLabel->SetText(CloseText());
    if (_wired.statusLabel) _wired.statusLabel->SetText(StatusText());
}

void AdvertPlaceholder::Close() {
    AdvertDisplay* sdk = Display();
    // Without a local display no Update would hide the object, so it is done here.
    if (!sdk) {
        gameObject()->SetActive(false);
        return;
    }
    if (_kind == AdvertKind::Inter) sdk->CloseInter();
    if (_kind == AdvertKind::Video) sdk->CloseVideo();
}

std::string AdvertPlaceholder::CloseText() const {
    const AdvertDisplay* sdk = Display();
    if (sdk && _kind == AdvertKind::Inter && sdk->InterOpen() && !sdk->InterClosable()) {
        return GameStrings::WithNumber(GameStrings::Id::CloseIn, CeilSeconds(sdk->InterSecondsToClose()));
    }
    if (sdk && _kind == AdvertKind::Video && sdk->VideoPlaying()) {
        return std::string(GameStrings::Text(GameStrings::Id::CloseNoReward));
    }
    return std::string(GameStrings::Text(GameStrings::Id::Close));
}

std::string AdvertPlaceholder::StatusText() const {
    const AdvertDisplay* sdk = Display();
    if (sdk && _kind == AdvertKind::Video && sdk->VideoPlaying()) {
        int left = CeilSeconds(sdk->VideoSecondsLeft());
        // With 4.2 seconds left this shows 5; at 0, while the video is still open, it says the
        // reward is earned.
        if (left > 0) return GameStrings::WithNumber(GameStrings::Id::RewardIn, left);
        return std::string(GameStrings::Text(GameStrings::Id::RewardEarned));
    }
    return "";
}
