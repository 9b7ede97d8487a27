#pragma once
// The client-event bus: the channel SDK announces what it shows (adverts) and listeners
// registered for an event type hear about it. Events posted during a frame are delivered at the
// start of the next one, on the game thread, to the listeners registered at that moment, in the
// order they registered. A listener removed during a delivery is not called again.
#include <string>
#include <vector>

enum class ClientEventType {
    ReturnGame = 0,
    ShowBanner = 1,
    HideBanner = 2,
    ShowInter = 3,
    ShowVideo = 4,
    ShowBigNative = 5,
};

class IClientEventListener {
public:
    virtual ~IClientEventListener() = default;
    virtual void OnClientEventHandler(ClientEventType type, const std::vector<std::string>& param) = 0;
};

class ClientEventBus {
public:
    // Registering the same listener twice for one type keeps one registration.
    static void Register(ClientEventType type, IClientEventListener* listener);
    static void Unregister(ClientEventType type, IClientEventListener* listener);

    static void Post(ClientEventType type, std::vector<std::string> param = {});
    // Delivers what was posted before this call (the frame loop does it; tests may too).
    static void DeliverQueued();
    static size_t QueuedCount();
    static size_t ListenerCount(ClientEventType type);

    // Forgets listeners and queued events (tests, shutdown).
    static void Reset();
};
