#include "services/AdsPanel.h"

#include "platform/ui/Button.h"
#include "services/SdkTestListeners.h"

namespace {
// The listeners keep no reference to the panel: plain functions, shared by every press.
template <void (*Action)()>
void Press(void*) {
    Action();
}

void Bind(Button* button, void (*listener)(void*)) {
    if (button) button->OnClick.Add(nullptr, listener);
}
}  // namespace

void AdsPanel::Awake() {
    Bind(ShowBannerAD, &Press<&SdkTestListeners::ShowBannerAD>);
    Bind(HideBannerAD, &Press<&SdkTestListeners::HideBannerAD>);
    Bind(GetInterFlag, &Press<&SdkTestListeners::GetInterFlag>);
    Bind(ShowInterAD, &Press<&SdkTestListeners::ShowInterAD>);
    Bind(GetRewardADFlag, &Press<&SdkTestListeners::GetRewardADFlag>);
    Bind(ShowRewardAD, &Press<&SdkTestListeners::ShowRewardAD>);
    Bind(GetBigNativeAD, &Press<&SdkTestListeners::GetBigNativeAD>);
    Bind(ShowBigNativeAD, &Press<&SdkTestListeners::ShowBigNativeAD>);
}
