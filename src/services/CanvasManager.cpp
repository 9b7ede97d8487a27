#include "services/CanvasManager.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"

void CanvasManager::Awake() {
    if (LoginButton) LoginButton->OnClick.Add(this, &CanvasManager::ShowLogin);
    if (AdsButton) AdsButton->OnClick.Add(this, &CanvasManager::ShowAds);
    if (OtherMethodsButton) OtherMethodsButton->OnClick.Add(this, &CanvasManager::ShowOtherMethods);
}

void CanvasManager::ResetPanel() {
    for (GameObject* panel : GamePanel) {
        if (panel) panel->SetActive(false);
    }
}

void CanvasManager::ShowLogin() {
    ResetPanel();
    if (LoginPanel) LoginPanel->SetActive(true);
}

void CanvasManager::ShowAds() {
    ResetPanel();
    if (AdsPanel) AdsPanel->SetActive(true);
}

void CanvasManager::ShowOtherMethods() {
    ResetPanel();
    if (OtherMethodsPanel) OtherMethodsPanel->SetActive(true);
}
