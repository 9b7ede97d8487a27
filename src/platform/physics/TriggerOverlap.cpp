#include "platform/physics/TriggerOverlap.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace PhysicsInternal {

double SqrDistanceSegmentBox(const btVector3& a, const btVector3& b, const btVector3& half) {
    // Along the segment p(t) = p0 + t d, t in [0, 1], the squared distance is the sum over the
    // axes of how far p(t) is outside the slab |x| <= e: convex, and quadratic between the
    // moments where p(t) crosses a face plane. Its least value is at one of those moments or at
    // the least point of one of the quadratics.
    double p0[3], d[3], e[3];
    for (int i = 0; i < 3; ++i) {
        p0[i] = a[i];
        d[i] = static_cast<double>(b[i]) - a[i];
        e[i] = half[i];
    }
    std::array<double, 8> cuts{};
    size_t n = 0;
    cuts[n++] = 0.0;
    cuts[n++] = 1.0;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0) continue;
        for (double face : {-e[i], e[i]}) {
            double t = (face - p0[i]) / d[i];
            if (t > 0 && t < 1) cuts[n++] = t;
        }
    }
    // At most eight: sorted by insertion.
    for (size_t i = 1; i < n; ++i) {
        for (size_t j = i; j > 0 && cuts[j] < cuts[j - 1]; --j) std::swap(cuts[j], cuts[j - 1]);
    }
    auto at = [&](double t) {
        double s = 0;
        for (int i = 0; i < 3; ++i) {
            double x = std::fabs(p0[i] + t * d[i]) - e[i];
            if (x > 0) s += x * x;
        }
        return s;
    };
    double best = at(0.0);
    for (size_t k = 0; k + 1 < n; ++k) {
        double lo = cuts[k], hi = cuts[k + 1];
        best = std::min(best, at(hi));
        if (hi <= lo) continue;
        // Between two cuts each axis is inside its slab or outside on one side throughout.
        double mid = 0.5 * (lo + hi), num = 0, den = 0;
        for (int i = 0; i < 3; ++i) {
            double x = p0[i] + mid * d[i];
            if (std::fabs(x) <= e[i]) continue;
            double off = p0[i] - (x > 0 ? e[i] : -e[i]);
            num += off * d[i];
            den += d[i] * d[i];
        }
        if (den > 0) best = std::min(best, at(std::clamp(-num / den, lo, hi)));
    }
    return best;
}

namespace {
double CoreDistance2(const btBoxShape& box, const btTransform& boxPose, const btCapsuleShape& capsule,
                     const btTransform& capsulePose) {
    btVector3 axis = capsulePose.getBasis().getColumn(capsule.getUpAxis()) * capsule.getHalfHeight();
    btVector3 a = boxPose.invXform(capsulePose.getOrigin() - axis);
    btVector3 b = boxPose.invXform(capsulePose.getOrigin() + axis);
    return SqrDistanceSegmentBox(a, b, box.getHalfExtentsWithoutMargin());
}
}  // namespace

bool BoxOverlapsCapsule(const btBoxShape& box, const btTransform& boxPose, const btCapsuleShape& capsule,
                        const btTransform& capsulePose) {
    double reach = static_cast<double>(box.getMargin()) + capsule.getMargin();
    return CoreDistance2(box, boxPose, capsule, capsulePose) < reach * reach;
}

bool CapsuleCoreInBoxCore(const btBoxShape& box, const btTransform& boxPose, const btCapsuleShape& capsule,
                          const btTransform& capsulePose) {
    return CoreDistance2(box, boxPose, capsule, capsulePose) == 0;
}

}  // namespace PhysicsInternal
