#pragma once
// Shows the placeholder advert areas when the channel SDK announces its adverts on the
// client-event bus. Only the banner is hidden here; the other placeholders close themselves.
//
// Set in the scene (the start-up scene's builder) through Wiring, before it wakes: the four
// placeholders, all required.
#include "platform/scene/Component.h"
#include "platform/sdk/ClientEventBus.h"

class GameObject;

class ADManager : public Component, public IClientEventListener {
public:
    struct Wiring {
        GameObject* banner = nullptr;
        GameObject* inter = nullptr;
        GameObject* video = nullptr;
        GameObject* bigNative = nullptr;
    };
    void Wire(const Wiring& wiring) { _wired = wiring; }
    const Wiring& Wired() const { return _wired; }

    void Awake() override;
    void OnDestroy() override;
    void OnClientEventHandler(ClientEventType type, const std::vector<std::string>& param) override;

private:
    Wiring _wired;
};
