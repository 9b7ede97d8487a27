#pragma once
// Draws a mesh at its object's transform. The mesh's vertex colours are multiplied by the
// renderer's "_Color" (white by default) and lit by the scene's sun; "_EmissionColor" adds a
// glow (black by default). Switch drawing on and off with SetEnabled; inactive objects are not
// drawn. Headless the component only keeps its state.
#include <string_view>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/RenderPose.h"
#include "platform/scene/Component.h"

class MeshRenderer : public Component {
public:
    MeshRenderer();
    explicit MeshRenderer(MeshPtr mesh, Color color = Color());
    ~MeshRenderer() override;

    const MeshPtr& GetMesh() const { return _mesh; }

    // Per-renderer material override by property name: "_Color" (tint) or "_EmissionColor".
    // Other names are not material properties of ours: SetColor ignores them and returns false.
    bool SetColor(std::string_view property, const Color& color);
    // The property's value; white for an unknown name.
    Color GetColor(std::string_view property) const;
    const Color& Tint() const { return _color; }
    const Color& Emission() const { return _emission; }

    // Renderers with the same mesh are drawn in one instanced call; skinned ones never are.
    virtual bool IsSkinned() const { return false; }

    // Every renderer alive, in creation order (the renderer walks it each frame).
    static const std::vector<MeshRenderer*>& All();
    // The renderer's record of where it was drawn (see RenderPose).
    PoseHistory& DrawnPose() { return _drawnPose; }

private:
    MeshPtr _mesh;
    Color _color{1, 1, 1, 1};
    Color _emission{0, 0, 0, 1};
    PoseHistory _drawnPose;
};
