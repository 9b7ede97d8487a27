#include "services/OtherPanel.h"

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

void OtherPanel::Awake() {
    Bind(getQueryGameDateURL, &Press<&SdkTestListeners::GetQueryGameDateURL>);
    Bind(setGameArchive, &Press<&SdkTestListeners::SetGameArchive>);
    Bind(getGameArchive, &Press<&SdkTestListeners::GetGameArchive>);
    Bind(UmCustomEvent, &Press<&SdkTestListeners::UmCustomEvent>);
    Bind(UmCustomEvents, &Press<&SdkTestListeners::UmCustomEvents>);
    Bind(getBlockedWords, &Press<&SdkTestListeners::GetBlockedWords>);
    Bind(clearGameArchive, &Press<&SdkTestListeners::ClearGameArchive>);
    Bind(requestChannelValue, &Press<&SdkTestListeners::RequestChannelValue>);
}
