#include "platform/math/Math.h"

#include <algorithm>
#include <cmath>

Color Color::Lerp(const Color& a, const Color& b, float t) {
    t = Math::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

namespace Math {

Quaternion Euler(const Vector3& degrees) {
    // Applied Z, then X, then Y: q = qy * qx * qz.
    Quaternion qx = glm::angleAxis(degrees.x * Deg2Rad, Right);
    Quaternion qy = glm::angleAxis(degrees.y * Deg2Rad, Up);
    Quaternion qz = glm::angleAxis(degrees.z * Deg2Rad, Forward);
    return qy * qx * qz;
}

float WrapDegrees(float degrees) {
    float w = std::fmod(degrees, 360.0f);
    if (w < 0) w += 360.0f;
    if (w >= 360.0f) w -= 360.0f;
    return w;
}

Vector3 EulerAngles(const Quaternion& q) {
    Vector3 f = q * Forward;
    Vector3 r = q * Right;
    Vector3 u = q * Up;
    float sx = std::clamp(-f.y, -1.0f, 1.0f);
    // atan2 keeps the pitch precise near straight up or down, where asin loses digits.
    float x = std::atan2(-f.y, std::sqrt(f.x * f.x + f.z * f.z));
    float y;
    float z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(f.x, f.z);
        z = std::atan2(r.y, u.y);
    } else {
        // Looking straight up or down: the roll folds into the yaw.
        z = 0;
        y = std::atan2(-r.z, r.x);
    }
    return {WrapDegrees(x * Rad2Deg), WrapDegrees(y * Rad2Deg), WrapDegrees(z * Rad2Deg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = Normalized(forward);
    if (SqrMagnitude(f) == 0) return Quaternion(1, 0, 0, 0);
    Vector3 r = glm::cross(up, f);
    if (SqrMagnitude(r) < 1e-12f) {
        // Forward parallel to up: any right vector perpendicular to it will do.
        r = glm::cross(std::abs(f.x) < 0.9f ? Right : Forward, f);
    }
    r = glm::normalize(r);
    Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::normalize(glm::slerp(a, b, Clamp01(t)));
}

Vector3 Slerp(const Vector3& a, const Vector3& b, float t) {
    t = Clamp01(t);
    float la = Magnitude(a);
    float lb = Magnitude(b);
    if (la < 1e-6f || lb < 1e-6f) return Lerp(a, b, t);
    Vector3 na = a / la;
    Vector3 nb = b / lb;
    float d = std::clamp(glm::dot(na, nb), -1.0f, 1.0f);
    float theta = std::acos(d);
    float len = la + (lb - la) * t;
    if (theta < 1e-5f) return Normalized(Lerp(na, nb, t)) * len;
    Vector3 axis;
    if (std::abs(d + 1.0f) < 1e-6f) {
        // Opposite directions: turn about any perpendicular axis.
        axis = glm::cross(na, std::abs(na.x) < 0.9f ? Right : Up);
    } else {
        axis = glm::cross(na, nb);
    }
    float axisLength = Magnitude(axis);
    // Nearly parallel directions round the cross product to nothing: a straight step is as good.
    if (axisLength < 1e-6f) return Normalized(Lerp(na, nb, t)) * len;
    Quaternion rot = glm::angleAxis(theta * t, axis / axisLength);
    return (rot * na) * len;
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }

float Angle(const Vector3& a, const Vector3& b) {
    float la = Magnitude(a) * Magnitude(b);
    if (la < 1e-15f) return 0;
    return std::acos(std::clamp(glm::dot(a, b) / la, -1.0f, 1.0f)) * Rad2Deg;
}

float Angle(const Quaternion& a, const Quaternion& b) {
    float d = std::min(std::abs(glm::dot(a, b)), 1.0f);
    return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * Rad2Deg;
}

float Distance(const Vector3& a, const Vector3& b) { return Magnitude(a - b); }
float SqrMagnitude(const Vector3& v) { return glm::dot(v, v); }
float Magnitude(const Vector3& v) { return std::sqrt(glm::dot(v, v)); }

Vector3 Normalized(const Vector3& v) {
    float len = Magnitude(v);
    return len > 1e-5f ? v / len : Vector3(0);
}

Vector2 Normalized(const Vector2& v) {
    float len = std::sqrt(glm::dot(v, v));
    return len > 1e-5f ? v / len : Vector2(0);
}

bool Approximately(const Vector3& a, const Vector3& b) { return SqrMagnitude(a - b) < 1e-10f; }

bool Approximately(const Quaternion& a, const Quaternion& b) {
    // Both signs of a quaternion are the same rotation.
    return 1.0f - std::abs(glm::dot(a, b)) < 1e-6f;
}

}  // namespace Math
