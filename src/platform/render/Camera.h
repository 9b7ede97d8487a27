#pragma once
// The camera of a scene. It looks along its transform's forward (+Z) with its up (+Y), in the
// engine's left-handed coordinates; the matrices it gives are converted to GL's right-handed
// eye space and clip space. Screen points are in pixels of the render resolution (Screen), with
// the origin at the bottom left and y up; z is the distance in front of the camera.
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/RenderPose.h"
#include "platform/scene/Component.h"

namespace CameraMath {
// World to GL eye space for a camera at `position` with rotation `rotation` (scale ignored).
Matrix4 View(const Vector3& position, const Quaternion& rotation);
// GL clip space (depth -1..1) from a vertical field of view in degrees.
// The same from a camera's world matrix (rotation and position; scale ignored), moved by `offset`.
Matrix4 ViewOfWorld(const Matrix4& world, const Vector3& offset);
Matrix4 Projection(float fovDegrees, float aspect, float nearClip, float farClip);
}  // namespace CameraMath

class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    // The main camera: the first active camera on an object tagged "MainCamera", else the first
    // active camera; null when there is none.
    static Camera* Main();

    float FieldOfView = 60.0f;  // vertical, degrees
    float NearClip = 0.3f;
    float FarClip = 500.0f;
    // Added to the camera's position in the drawn frame only (a screen shake): the transform,
    // and every conversion and query below, stay exact.
    Vector3 RenderOffset{0};
    Color BackgroundColor{0.55f, 0.80f, 0.95f, 1.0f};

    Matrix4 ViewMatrix() const;
    Matrix4 ProjectionMatrix() const;
    Matrix4 ProjectionMatrix(float aspect) const;
    // The view the frame is drawn with: ViewMatrix moved by RenderOffset.
    Matrix4 RenderViewMatrix() const;
    // Width over height of the render resolution.
    float Aspect() const;

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // `screen.z` is the distance in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;

    static const std::vector<Camera*>& All();
    // The renderer's record of where it was drawn (see RenderPose).
    PoseHistory& DrawnPose() { return _drawnPose; }

private:
    PoseHistory _drawnPose;
};
