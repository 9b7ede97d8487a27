#pragma once
// What the SDK test screens' buttons do, and the result listeners that log the SDK's answers.
// The listeners keep no reference to a panel: each is one function, shared by every press.
#include <string>

#include "platform/ui/Button.h"

namespace SdkTestListeners {

// Advert panel.
void ShowBannerAD();
void HideBannerAD();
void GetInterFlag();
void ShowInterAD();
void GetRewardADFlag();
void ShowRewardAD();
void GetBigNativeAD();
void ShowBigNativeAD();

// Other-methods panel.
void GetQueryGameDateURL();
void SetGameArchive();
void GetGameArchive();
void ClearGameArchive();
void UmCustomEvent();
void UmCustomEvents();
void GetBlockedWords();
void RequestChannelValue();

// Result listeners.
void OnRewardVideo(const std::string& code);
void OnResource(const std::string& message);
// Logs the message, then its member "gameArchive" written back out as JSON text. A message that
// is not a JSON object with that member gets one error line instead of the second pair.
void OnGameArchive(const std::string& message);
void OnBlockedWords(bool succeeded, bool containsBlocked);

// Makes a press of the button run Action, while the handle lives.
template <void (*Action)()>
Subscription Bind(Button& button) {
    return button.OnClick.Subscribe(nullptr, [](void*) { Action(); });
}

}  // namespace SdkTestListeners
