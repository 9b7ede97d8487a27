#pragma once
// One on-screen advert placeholder of the local SDK. ADManager shows it when the SDK announces
// the advert; while shown it follows the SDK's state: it hides itself when the advert is over
// (interstitial closed, video finished or closed, large native advert hidden) and keeps its
// countdown text current. With another SDK installed it simply stays as ADManager left it.
#include <string>

#include "platform/scene/Component.h"

class LocalChannelSdk;

enum class AdvertKind { Banner, Inter, Video, BigNative };

class AdvertPlaceholder : public Component {
public:
    explicit AdvertPlaceholder(AdvertKind kind);

    AdvertKind Kind() const { return _kind; }
    void Update() override;

    // The placeholder's close button (interstitial and rewarded video).
    void Close();

    // The text its close button shows now, e.g. "Close in 2 s" or "Close".
    std::string CloseText() const;
    // The line under the title, e.g. "Reward in 5 s".
    std::string StatusText() const;

private:
    static LocalChannelSdk* Local();
    bool Showing(const LocalChannelSdk& sdk) const;

    AdvertKind _kind;
};
