#include "services/AdsPanel.h"

#include "services/SdkTestListeners.h"

void AdsPanel::Awake() {
    SdkTestListeners::Bind<&SdkTestListeners::ShowBannerAD>(ShowBannerAD);
    SdkTestListeners::Bind<&SdkTestListeners::HideBannerAD>(HideBannerAD);
    SdkTestListeners::Bind<&SdkTestListeners::GetInterFlag>(GetInterFlag);
    SdkTestListeners::Bind<&SdkTestListeners::ShowInterAD>(ShowInterAD);
    SdkTestListeners::Bind<&SdkTestListeners::GetRewardADFlag>(GetRewardADFlag);
    SdkTestListeners::Bind<&SdkTestListeners::ShowRewardAD>(ShowRewardAD);
    SdkTestListeners::Bind<&SdkTestListeners::GetBigNativeAD>(GetBigNativeAD);
    SdkTestListeners::Bind<&SdkTestListeners::ShowBigNativeAD>(ShowBigNativeAD);
}
