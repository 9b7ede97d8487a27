#pragma once
// One on-screen advert placeholder of the local SDK. ADManager shows it when the SDK announces
// the advert; while shown it follows the SDK's state: it hides itself when the advert is over
// (interstitial closed, video finished or closed, large native advert hidden) and keeps its
// countdown and close button current. With another SDK installed it stays as ADManager left it.
//
// Set in the scene (the start-up scene's builder) through Wiring: its close button with the
// button's label and its countdown line, each optional (a banner has none of them).
#include <string>

#include "platform/events/Callback.h"
#include "platform/scene/Component.h"

class Button;
class AdvertDisplay;
class UiText;

enum class AdvertKind { Banner, Inter, Video, BigNative };

class AdvertPlaceholder : public Component {
public:
    explicit AdvertPlaceholder(AdvertKind kind);

    void Update() override;
    void OnEnable() override;

    struct Wiring {
        // The close button (interstitial and rewarded video): its click closes the advert, and
        // it only works once the SDK allows.
        Button* closeButton = nullptr;
        UiText* closeLabel = nullptr;
        // The line that counts down ("Reward in 5 s").
        UiText* statusLabel = nullptr;
    };
    // Listens to the close button from here on.
    void Wire(const Wiring& wiring);
    void Close();

    // The texts shown now, e.g. "Close in 2 s" / "Close", "Reward in 5 s" / "".
    std::string CloseText() const;
    std::string StatusText() const;

private:
    static AdvertDisplay* Display();
    bool Showing(const AdvertDisplay& sdk) const;
    void Refresh(const AdvertDisplay& sdk);

    AdvertKind _kind;
    Wiring _wired;
    Subscription _close;
    // The whole seconds last shown, so that texts change once a second, not every frame.
    int _shownCountdown = -1;
};
