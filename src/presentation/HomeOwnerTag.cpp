/*
 * Shows or hides a home's ring and name together, coloured for its owner; Wire must come first,
 * since Show and Hide use the pointers it stores.
 */
#include "presentation/HomeOwnerTag.h"

#include "platform/log/Assert.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/GameObject.h"

void HomeOwnerTag::Wire(const Wiring& wiring) {
    HAULERS_ASSERT(wiring.ring && wiring.name, "a home's owner tag is wired with its ring and its name");
    _wired = wiring;
}

void HomeOwnerTag::Show(std::string_view name, const Color& color) {
    _wired.ring->SetColor("_Color", color);
    _wired.ring->gameObject()->SetActive(true);
    if (_wired.name->Text() != name) _wired.name->SetText(std::string(name));
    // The name is a pale tint of the ring's colour: a channel of 0 becomes 0.65, and one of 1
    // stays 1.
    _wired.name->SetColor(Color(color.r * 0.35f + 0.65f, color.g * 0.35f + 0.65f, color.b * 0.35f + 0.65f, 1));
    _wired.name->gameObject()->SetActive(true);
}

void HomeOwnerTag::Hide() {
    _wired.ring->gameObject()->SetActive(false);
    _wired.name->gameObject()->SetActive(false);
}
