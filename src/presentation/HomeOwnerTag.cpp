#include "presentation/HomeOwnerTag.h"

#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/GameObject.h"

void HomeOwnerTag::Show(std::string_view name, const Color& color) {
    if (_ring) {
        _ring->SetColor("_Color", color);
        _ring->gameObject()->SetActive(true);
    }
    if (_name) {
        if (_name->Text() != name) _name->SetText(std::string(name));
        _name->SetColor(Color(color.r * 0.35f + 0.65f, color.g * 0.35f + 0.65f, color.b * 0.35f + 0.65f, 1));
        _name->gameObject()->SetActive(true);
    }
}

void HomeOwnerTag::Hide() {
    if (_ring) _ring->gameObject()->SetActive(false);
    if (_name) _name->gameObject()->SetActive(false);
}
