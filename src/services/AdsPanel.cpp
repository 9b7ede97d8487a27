/*
 * Connects the advert test buttons to the SdkTestListeners functions and keeps the subscriptions
 * for the panel's lifetime.
 */
#include "services/AdsPanel.h"

#include "platform/log/Assert.h"
#include "services/SdkTestListeners.h"

void AdsPanel::Awake() {
    const Wiring& w = _wired;
    HAULERS_ASSERT(w.ShowBannerAD && w.HideBannerAD && w.GetInterFlag && w.ShowInterAD && w.GetRewardADFlag &&
                       w.ShowRewardAD && w.GetBigNativeAD && w.ShowBigNativeAD,
                   "the advert panel is wired with its eight buttons before it wakes");
    using namespace SdkTestListeners;
    // The buttons are dereferenced here, hence the check first. A ninth button needs a longer
    // _clicks array too.
    _clicks = {Bind<&ShowBannerAD>(*w.ShowBannerAD),       Bind<&HideBannerAD>(*w.HideBannerAD),
               Bind<&GetInterFlag>(*w.GetInterFlag),       Bind<&ShowInterAD>(*w.ShowInterAD),
               Bind<&GetRewardADFlag>(*w.GetRewardADFlag), Bind<&ShowRewardAD>(*w.ShowRewardAD),
               Bind<&GetBigNativeAD>(*w.GetBigNativeAD),   Bind<&ShowBigNativeAD>(*w.ShowBigNativeAD)};
}
