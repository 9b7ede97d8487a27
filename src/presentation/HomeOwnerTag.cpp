#include "presentation/HomeOwnerTag.h"

#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/GameObject.h"

void HomeOwnerTag::Show(std::string_view name, const Color& color) {
    if (_wired.ring) {
        _wired.ring->SetColor("_Color", color);
        _wired.ring->gameObject()->SetActive(true);
    }
    if (_wired.name) {
        if (_wired.name->Text() != name) _wired.name->SetText(std::string(name));
        _wired.name->SetColor(Color(color.r * 0.35f + 0.65f, color.g * 0.35f + 0.65f, color.b * 0.35f + 0.65f, 1));
        _wired.name->gameObject()->SetActive(true);
    }
}

void HomeOwnerTag::Hide() {
    if (_wired.ring) _wired.ring->gameObject()->SetActive(false);
    if (_wired.name) _wired.name->gameObject()->SetActive(false);
}
