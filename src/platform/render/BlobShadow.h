#pragma once
// A soft round shadow on the floor under its object: characters and pieces cast one so that
// their height over the arena reads at a glance. It shrinks and fades as the object rises.
#include <vector>

#include "platform/render/RenderPose.h"
#include "platform/scene/Component.h"

class BlobShadow : public Component {
public:
    explicit BlobShadow(float radius = 0.5f, float opacity = 0.35f);
    ~BlobShadow() override;

    float Radius = 0.5f;
    float Opacity = 0.35f;
    // Height of the floor the shadow lies on (world Y).
    float FloorY = 0.0f;

    static const std::vector<BlobShadow*>& All();
    // The renderer's record of where it was drawn (see RenderPose).
    PoseHistory& DrawnPose() { return _drawnPose; }

private:
    PoseHistory _drawnPose;
};
