#pragma once
// Who owns a home this level: a ring under its pad in the owner's slot colour and the owner's
// name above its bunker. Homes change owners from level to level; the guide refreshes the tag
// whenever the owner changes. A home nobody plays for shows neither.
//
// Set in the scene (GameSceneBuilder) through Wiring: the ring and the name, made with the
// home's art; both required.
#include <string_view>

#include "platform/math/Math.h"
#include "platform/scene/Component.h"

class MeshRenderer;
class TextMesh;

class HomeOwnerTag : public Component {
public:
    // The tag's ring and name, made with the home's art and set once, before the first frame.
    struct Wiring {
        MeshRenderer* ring = nullptr;
        TextMesh* name = nullptr;
    };
    void Wire(const Wiring& wiring);

    void Show(std::string_view name, const Color& color);
    void Hide();

private:
    Wiring _wired;
};
