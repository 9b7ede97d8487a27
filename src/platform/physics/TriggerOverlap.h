#pragma once
// The exact yes/no overlap of a box and a capsule, as Bullet's narrow phase answers it: each
// shape is its core (the box shrunk by its margin, the capsule's segment) grown by its margin,
// so the two overlap when the core segment comes closer to the core box than the two margins.
// A trigger pair needs no more than that where the answer is sure, and the general solver (GJK,
// then the penetration search on every deep overlap) costs a hundred times as much.
#include <LinearMath/btTransform.h>

class btBoxShape;
class btCapsuleShape;

namespace PhysicsInternal {

// The squared distance from the segment [a, b] to the box of half extents `half` centred on the
// origin and aligned with the axes: 0 when they meet.
double SqrDistanceSegmentBox(const btVector3& a, const btVector3& b, const btVector3& half);

bool BoxOverlapsCapsule(const btBoxShape& box, const btTransform& boxPose, const btCapsuleShape& capsule,
                        const btTransform& capsulePose);

// Whether the capsule's segment meets the box's core: the overlap is deeper than both margins,
// where the general solver falls back on its costly penetration search, and the answer cannot
// depend on the contacts a pair kept from earlier steps.
bool CapsuleCoreInBoxCore(const btBoxShape& box, const btTransform& boxPose, const btCapsuleShape& capsule,
                          const btTransform& capsulePose);

}  // namespace PhysicsInternal
