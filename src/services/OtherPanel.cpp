/*
 * Connects eight buttons to the free functions of SdkTestListeners as the panel wakes, and keeps
 * the subscription handles as members so that presses work while the panel exists.
 */
#include "services/OtherPanel.h"

#include "platform/log/Assert.h"
#include "services/SdkTestListeners.h"

void OtherPanel::Awake() {
    const Wiring& w = _wired;
    HAULERS_ASSERT(w.getQueryGameDateURL && w.setGameArchive && w.getGameArchive && w.UmCustomEvent &&
                       w.UmCustomEvents && w.getBlockedWords && w.clearGameArchive && w.requestChannelValue,
                   "the other-methods panel is wired with its eight buttons before it wakes");
    using namespace SdkTestListeners;
    // Each button is dereferenced here, hence the check above. Bind takes its function as a
    // template argument.
    _clicks = {Bind<&GetQueryGameDateURL>(*w.getQueryGameDateURL), Bind<&SetGameArchive>(*w.setGameArchive),
               Bind<&GetGameArchive>(*w.getGameArchive),           Bind<&UmCustomEvent>(*w.UmCustomEvent),
               Bind<&UmCustomEvents>(*w.UmCustomEvents),           Bind<&GetBlockedWords>(*w.getBlockedWords),
               Bind<&ClearGameArchive>(*w.clearGameArchive),       Bind<&RequestChannelValue>(*w.requestChannelValue)};
}
