/*
 * Keeps each text label registered from construction to destruction, so that All() can list the
 * live ones, and lets a tween fade its alpha.
 */
#include "platform/render/TextMesh.h"

#include "platform/render/Registry.h"
#include "platform/tween/Tween.h"

TextMesh::TextMesh() { Registry<TextMesh>::Add(this); }

TextMesh::TextMesh(std::string text, Color color, float characterSize)
    : _text(std::move(text)), _color(color), _size(characterSize) {
    Registry<TextMesh>::Add(this);
}

TextMesh::~TextMesh() {
    // Tweens hold a raw pointer to this label, so they must end before it does.
    TweenManager::Kill(this);
    Registry<TextMesh>::Remove(this);
}

void TextMesh::SetText(std::string utf8) { _text = std::move(utf8); }

Tween* TextMesh::FadeAlpha(float alpha, float seconds) {
    // The tween works on Vector4, so alpha travels in x.
    return TweenManager::To(
        this, [](void* t) { return Vector4(static_cast<TextMesh*>(t)->Alpha()); },
        [](void* t, const Vector4& v) { static_cast<TextMesh*>(t)->SetAlpha(v.x); }, Vector4(alpha), seconds);
}

const std::vector<TextMesh*>& TextMesh::All() { return Registry<TextMesh>::List(); }
