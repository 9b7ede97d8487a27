#pragma once
// The SDK test screens' other-methods panel: cloud save, game data, analytics, blocked words and
// the channel value, one button each.
#include "platform/scene/Component.h"

class Button;

class OtherPanel : public Component {
public:
    // Set in the scene.
    Button* getQueryGameDateURL = nullptr;
    Button* setGameArchive = nullptr;
    Button* getGameArchive = nullptr;
    Button* UmCustomEvent = nullptr;
    Button* UmCustomEvents = nullptr;
    Button* getBlockedWords = nullptr;
    Button* clearGameArchive = nullptr;
    Button* requestChannelValue = nullptr;

    void Awake() override;
};
