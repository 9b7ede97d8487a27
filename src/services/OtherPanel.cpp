#include "services/OtherPanel.h"

#include "services/SdkTestListeners.h"

void OtherPanel::Awake() {
    SdkTestListeners::Bind<&SdkTestListeners::GetQueryGameDateURL>(getQueryGameDateURL);
    SdkTestListeners::Bind<&SdkTestListeners::SetGameArchive>(setGameArchive);
    SdkTestListeners::Bind<&SdkTestListeners::GetGameArchive>(getGameArchive);
    SdkTestListeners::Bind<&SdkTestListeners::UmCustomEvent>(UmCustomEvent);
    SdkTestListeners::Bind<&SdkTestListeners::UmCustomEvents>(UmCustomEvents);
    SdkTestListeners::Bind<&SdkTestListeners::GetBlockedWords>(getBlockedWords);
    SdkTestListeners::Bind<&SdkTestListeners::ClearGameArchive>(clearGameArchive);
    SdkTestListeners::Bind<&SdkTestListeners::RequestChannelValue>(requestChannelValue);
}
