// The HUD guide's answer to a strike: the camera's short shake when the player strikes or is
// struck, and the glow of a stunned character fading out.
#include <cmath>

#include "core/MatchEvents.h"
#include "platform/render/Camera.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "presentation/HudGuide.h"

namespace {
const Color FlashGlow{0.9f, 0.9f, 0.9f, 1};
const Color NoGlow{0, 0, 0, 1};
}  // namespace

void HudGuide::OnStrike(const Strike& strike) {
    const float now = Time::Elapsed();
    // A stunned character glows, whoever it is.
    if (strike.moment == Strike::Moment::Stunned && strike.slot >= 0 && strike.slot < Slots) {
        _flashUntil[static_cast<size_t>(strike.slot)] = now + FlashSeconds;
    }
    // The screen shakes when the player swings or is struck.
    if (strike.slot == MatchEvents::PlayerSlot && strike.moment != Strike::Moment::HitWindow) {
        _shakeUntil = now + ShakeSeconds;
    }
}

void HudGuide::StepShake(float now) {
    Camera* camera = Camera::Main();
    if (!camera) return;
    if (now >= _shakeUntil) {
        camera->RenderOffset = Vector3(0);
        return;
    }
    // A quick wobble that dies away; made from the clock, so it draws no random numbers.
    float left = (_shakeUntil - now) / ShakeSeconds;
    float k = ShakeUnits * left;
    camera->RenderOffset = camera->transform()->Right() * (std::sin(now * 95.0f) * k) +
                           camera->transform()->Up() * (std::cos(now * 83.0f) * k);
}

void HudGuide::StepFlashes(float now) {
    for (size_t i = 0; i < _flashUntil.size(); ++i) {
        if (_flashUntil[i] < 0) continue;
        float left = (_flashUntil[i] - now) / FlashSeconds;
        Color glow = left > 0 ? Color(FlashGlow.r * left, FlashGlow.g * left, FlashGlow.b * left, 1) : NoGlow;
        for (MeshRenderer* body : _bodies[i]) {
            if (body) body->SetColor("_EmissionColor", glow);
        }
        if (left <= 0) _flashUntil[i] = -1;
    }
}
