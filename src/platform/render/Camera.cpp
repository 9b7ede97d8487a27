/*
 * Builds the camera's view and projection matrices and converts points between world and screen.
 * CameraMath holds the plain matrix functions; the Camera methods feed them the transform, the
 * lens fields and the Screen size on each call, so no matrix is cached. RenderViewMatrix alone
 * adds RenderOffset, which keeps the screen conversions steady while the drawn picture shakes.
 */
#include "platform/render/Camera.h"

#include "platform/render/Registry.h"
#include "platform/scene/GameObject.h"
#include "platform/window/Screen.h"

namespace CameraMath {

Matrix4 View(const Vector3& position, const Quaternion& rotation) {
    // The camera's world matrix inverted gives left-handed eye space (x right, y up, z ahead);
    // GL's eye space looks down -z, so the z axis is mirrored.
    Matrix4 world = glm::translate(Matrix4(1.0f), position) * glm::mat4_cast(rotation);
    Matrix4 flipZ = glm::scale(Matrix4(1.0f), Vector3(1, 1, -1));
    return flipZ * glm::inverse(world);
}

Matrix4 ViewOfWorld(const Matrix4& world, const Vector3& offset) {
    // Normalising the three axes drops the scale but keeps the rotation; each axis must have a
    // length above zero, as it is divided by it.
    Matrix4 rigid(1.0f);
    rigid[0] = Vector4(glm::normalize(Vector3(world[0])), 0.0f);
    rigid[1] = Vector4(glm::normalize(Vector3(world[1])), 0.0f);
    rigid[2] = Vector4(glm::normalize(Vector3(world[2])), 0.0f);
    rigid[3] = Vector4(Vector3(world[3]) + offset, 1.0f);
    Matrix4 flipZ = glm::scale(Matrix4(1.0f), Vector3(1, 1, -1));
    return flipZ * glm::inverse(rigid);
}

Matrix4 Projection(float fovDegrees, float aspect, float nearClip, float farClip) {
    return glm::perspective(glm::radians(fovDegrees), aspect, nearClip, farClip);
}

}  // namespace CameraMath

Camera::Camera() { Registry<Camera>::Add(this); }
Camera::~Camera() { Registry<Camera>::Remove(this); }

Camera* Camera::Main() {
    Camera* any = nullptr;
    for (Camera* c : Registry<Camera>::List()) {
        if (!c->gameObject() || !c->IsActiveAndEnabled()) continue;
        if (c->gameObject()->CompareTag("MainCamera")) return c;
        // Kept only as the fallback: a tagged camera later in the list still wins.
        if (!any) any = c;
    }
    return any;
}

float Camera::Aspect() const {
    // A height of 0 counts as 1, so the division stays finite.
    return static_cast<float>(Screen::Width()) / static_cast<float>(std::max(1, Screen::Height()));
}

Matrix4 Camera::ViewMatrix() const { return CameraMath::View(transform()->Position(), transform()->Rotation()); }
Matrix4 Camera::RenderViewMatrix() const {
    return CameraMath::View(transform()->Position() + RenderOffset, transform()->Rotation());
}
Matrix4 Camera::ProjectionMatrix() const { return ProjectionMatrix(Aspect()); }
Matrix4 Camera::ProjectionMatrix(float aspect) const {
    return CameraMath::Projection(FieldOfView, aspect, NearClip, FarClip);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    Vector4 eye = ViewMatrix() * Vector4(world, 1.0f);
    Vector4 clip = ProjectionMatrix() * eye;
    // A point in the camera's own plane has w = 0, which cannot be divided by.
    float w = clip.w != 0 ? clip.w : 1e-6f;
    Vector3 ndc = Vector3(clip) / w;
    // Maps -1..1 to 0..size: x = 0 on a width of 800 gives 400. Eye z is negative ahead, so it is
    // negated into a distance.
    return {(ndc.x * 0.5f + 0.5f) * Screen::Width(), (ndc.y * 0.5f + 0.5f) * Screen::Height(), -eye.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    // Through the point on the screen, at the given distance along the camera's view axis.
    float ndcX = screen.x / Screen::Width() * 2 - 1;
    float ndcY = screen.y / Screen::Height() * 2 - 1;
    // Half the view's height at distance 1: 60 degrees gives about 0.577, so at z = 10 the top
    // edge lies 5.77 above the axis.
    float tanHalf = std::tan(glm::radians(FieldOfView) * 0.5f);
    Vector3 local(ndcX * tanHalf * Aspect() * screen.z, ndcY * tanHalf * screen.z, screen.z);
    return transform()->Position() + transform()->Rotation() * local;
}

const std::vector<Camera*>& Camera::All() { return Registry<Camera>::List(); }
