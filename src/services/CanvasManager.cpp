/*
 * Switches between the test panels: a button click hides the whole GamePanel list and then
 * activates one panel.
 */
#include "services/CanvasManager.h"

#include <algorithm>

#include "platform/log/Assert.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"

void CanvasManager::Awake() {
    const Wiring& w = _wired;
    HAULERS_ASSERT(w.LoginButton && w.LoginPanel && w.AdsButton && w.AdsPanel && w.OtherMethodsButton &&
                       w.OtherMethodsPanel &&
                       std::none_of(w.GamePanel.begin(), w.GamePanel.end(), [](GameObject* p) { return !p; }),
                   "the switcher is wired with its buttons and panels before it wakes");
    _clicks = {w.LoginButton->OnClick.Subscribe(this, &CanvasManager::ShowLogin),
               w.AdsButton->OnClick.Subscribe(this, &CanvasManager::ShowAds),
               w.OtherMethodsButton->OnClick.Subscribe(this, &CanvasManager::ShowOtherMethods)};
}

// A panel missing from GamePanel would stay visible beside the next one shown.
void CanvasManager::ResetPanel() {
    for (GameObject* panel : _wired.GamePanel) panel->SetActive(false);
}

void CanvasManager::ShowLogin() {
    // Hiding comes first because GamePanel includes the login panel itself; in the reverse order
    // it would be hidden again at once.
    ResetPanel();
    _wired.LoginPanel->SetActive(true);
}

void CanvasManager::ShowAds() {
    ResetPanel();
    _wired.AdsPanel->SetActive(true);
}

void CanvasManager::ShowOtherMethods() {
    ResetPanel();
    _wired.OtherMethodsPanel->SetActive(true);
}
