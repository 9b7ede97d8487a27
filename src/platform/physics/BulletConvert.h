#pragma once
// Conversions between the game's vectors and Bullet's (float build). Internal to physics/.
#include <btBulletDynamicsCommon.h>

#include "platform/math/Math.h"

namespace BulletConvert {

inline btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }

}  // namespace BulletConvert
