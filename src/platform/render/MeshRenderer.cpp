/*
 * Lists each mesh renderer from construction to destruction, so that drawing code can walk them,
 * and maps two property names to stored colours.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/Registry.h"

MeshRenderer::MeshRenderer() { Registry<MeshRenderer>::Add(this); }

MeshRenderer::MeshRenderer(MeshPtr mesh, Color color) : _mesh(std::move(mesh)), _color(color) {
    Registry<MeshRenderer>::Add(this);
}

// Inside a bulk removal the pointer stays listed until the compaction, so the list must not be
// walked before then.
MeshRenderer::~MeshRenderer() { Registry<MeshRenderer>::Remove(this); }

bool MeshRenderer::SetColor(std::string_view property, const Color& color) {
    if (property == "_Color") {
        _color = color;
        return true;
    }
    if (property == "_EmissionColor") {
        _emission = color;
        return true;
    }
    return false;
}

Color MeshRenderer::GetColor(std::string_view property) const {
    if (property == "_Color") return _color;
    if (property == "_EmissionColor") return _emission;
    return Color();
}

const std::vector<MeshRenderer*>& MeshRenderer::All() { return Registry<MeshRenderer>::List(); }
