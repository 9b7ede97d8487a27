/*
 * A button accepts input only if its own flag, its active state and the groups above agree; its
 * destructor has UiSystem forget it.
 */
#include "platform/ui/Button.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/UiSystem.h"

bool Button::IsInteractable() const {
    return _interactable && IsActiveAndEnabled() && UiGroupsInteractable(gameObject());
}

Button::~Button() { UiSystem::Get().Forget(this); }
