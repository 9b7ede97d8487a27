#include "platform/sdk/ClientEventBus.h"

#include <algorithm>
#include <map>
#include <utility>

#include "platform/app/App.h"

namespace {

struct PendingEvent {
    ClientEventType type;
    std::vector<std::string> param;
};

// Listeners by type. A removal during a delivery leaves a null that is compacted afterwards, so
// the walk over the list is never disturbed and a removed listener is never called.
std::map<ClientEventType, std::vector<IClientEventListener*>> g_listeners;
std::vector<PendingEvent> g_queue;
int g_delivering = 0;

// Posted events reach their listeners at the start of the next frame, whether or not an SDK
// has been installed yet.
class BusDispatcher : public AppService {
public:
    ServiceSlot Slot() const override { return ServiceSlot::ClientEvents; }
    void BeginFrame() override { ClientEventBus::DeliverQueued(); }
};
BusDispatcher g_dispatcher;

void Compact() {
    for (auto& [type, list] : g_listeners) {
        list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    }
}

}  // namespace

void ClientEventBus::Register(ClientEventType type, IClientEventListener* listener) {
    if (!listener) return;
    auto& list = g_listeners[type];
    if (std::find(list.begin(), list.end(), listener) == list.end()) list.push_back(listener);
}

void ClientEventBus::Unregister(ClientEventType type, IClientEventListener* listener) {
    auto it = g_listeners.find(type);
    if (it == g_listeners.end()) return;
    auto& list = it->second;
    auto pos = std::find(list.begin(), list.end(), listener);
    if (pos == list.end()) return;
    if (g_delivering > 0) {
        *pos = nullptr;
    } else {
        list.erase(pos);
    }
}

void ClientEventBus::Post(ClientEventType type, std::vector<std::string> param) {
    g_queue.push_back({type, std::move(param)});
    App::Get().AddService(&g_dispatcher);
}

void ClientEventBus::DeliverQueued() {
    if (g_queue.empty()) return;
    std::vector<PendingEvent> due;
    due.swap(g_queue);
    ++g_delivering;
    for (const PendingEvent& e : due) {
        auto it = g_listeners.find(e.type);
        if (it == g_listeners.end()) continue;
        // Listeners registered during the delivery hear from the next event on.
        size_t count = it->second.size();
        for (size_t i = 0; i < count; ++i) {
            IClientEventListener* listener = it->second[i];
            if (listener) listener->OnClientEventHandler(e.type, e.param);
        }
    }
    if (--g_delivering == 0) Compact();
}

size_t ClientEventBus::QueuedCount() { return g_queue.size(); }

size_t ClientEventBus::ListenerCount(ClientEventType type) {
    auto it = g_listeners.find(type);
    if (it == g_listeners.end()) return 0;
    return static_cast<size_t>(
        std::count_if(it->second.begin(), it->second.end(), [](IClientEventListener* l) { return l != nullptr; }));
}

void ClientEventBus::Reset() {
    g_listeners.clear();
    g_queue.clear();
}
