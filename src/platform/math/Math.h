#pragma once
// Vectors, rotations and colours with the engine's conventions: left-handed, Y up, +Z forward,
// Euler angles in degrees applied Z, then X, then Y.
#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

// RGBA, each channel in [0, 1].
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;
    Vector4 ToVec4() const { return {r, g, b, a}; }
    static Color Lerp(const Color& a, const Color& b, float t);
};

namespace Math {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;

inline const Vector3 Forward{0, 0, 1};
inline const Vector3 Up{0, 1, 0};
inline const Vector3 Right{1, 0, 0};

// Rotation from Euler angles in degrees (Z first, then X, then Y).
Quaternion Euler(const Vector3& degrees);
inline Quaternion Euler(float x, float y, float z) { return Euler(Vector3(x, y, z)); }
// Euler angles in degrees of a rotation, each in [0, 360).
Vector3 EulerAngles(const Quaternion& q);
// Rotation whose forward (+Z) looks along `forward` with `up` as near to up as possible.
// A zero forward gives the identity.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Up);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
// Spherical interpolation of directions: the angle and the length are interpolated.
Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
float Lerp(float a, float b, float t);
float Clamp01(float v);
float Clamp(float v, float lo, float hi);
// Angle in degrees between two directions, in [0, 180].
float Angle(const Vector3& a, const Vector3& b);
float Angle(const Quaternion& a, const Quaternion& b);
float Distance(const Vector3& a, const Vector3& b);
float SqrMagnitude(const Vector3& v);
float Magnitude(const Vector3& v);
// Unit vector, or zero for a vector too short to normalise.
Vector3 Normalized(const Vector3& v);
Vector2 Normalized(const Vector2& v);

// The game's equality: squared difference below 1e-10.
bool Approximately(const Vector3& a, const Vector3& b);
bool Approximately(const Quaternion& a, const Quaternion& b);

// Wraps degrees into [0, 360).
float WrapDegrees(float degrees);

}  // namespace Math
