/*
 * Hides its own object through a delayed call set in Start.
 */
#include "services/AgeTipBtnShow.h"

#include "platform/scene/GameObject.h"

void AgeTipBtnShow::Start() { Invoke(this, &AgeTipBtnShow::HideAgeTip, kShowSeconds); }

void AgeTipBtnShow::HideAgeTip() { gameObject()->SetActive(false); }
