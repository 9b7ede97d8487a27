#pragma once
// Shows the placeholder advert areas when the channel SDK announces its adverts on the
// client-event bus. Only the banner is hidden here; the other placeholders close themselves.
#include "platform/scene/Component.h"
#include "platform/sdk/ClientEventBus.h"

class GameObject;

class ADManager : public Component, public IClientEventListener {
public:
    // Set in the scene.
    GameObject* banner = nullptr;
    GameObject* inter = nullptr;
    GameObject* video = nullptr;
    GameObject* bigNative = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void OnClientEventHandler(ClientEventType type, const std::vector<std::string>& param) override;

private:
    static void Show(GameObject* obj, bool shown);
};
