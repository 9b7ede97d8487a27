#pragma once
// The adverts a channel leaves to the game to draw: the state of each stand-in advert (shown,
// open, seconds to go) and its close buttons. The local SDK implements it; a channel that draws
// its own adverts has none.
class AdvertDisplay {
public:
    virtual ~AdvertDisplay() = default;

    virtual bool BannerShown() const = 0;
    virtual bool InterOpen() const = 0;
    virtual bool InterClosable() const = 0;
    // Seconds until the interstitial's close button works (0 once it does, or with none open).
    virtual float InterSecondsToClose() const = 0;
    // The interstitial's close button: ignored until it works.
    virtual void CloseInter() = 0;
    virtual bool VideoPlaying() const = 0;
    virtual float VideoSecondsLeft() const = 0;
    // The rewarded video's close button: closing before the end earns nothing ("0").
    virtual void CloseVideo() = 0;
    virtual bool BigNativeShown() const = 0;
};
