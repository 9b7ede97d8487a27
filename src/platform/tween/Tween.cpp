/*
 * Runs value tweens by reading a start value through a getter, blending towards the end value and
 * writing the result back through a setter. TweenManager::To takes a tween from the free list, or
 * makes one, and puts it on the active list; Update steps that list once a frame. Values of every
 * kind travel as a Vector4, with rotations stored as x, y, z, w. A finished or killed tween is
 * only marked inactive and keeps its place until Update compacts the list or Clear empties it.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/scene/Transform.h"

float Evaluate(Ease ease, float t) {
    t = Math::Clamp01(t);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        case Ease::InQuad: return t * t;
        // Two half parabolas that meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - (1 - t) * (1 - t) * (1 - t);
        case Ease::InSine: return 1 - std::cos(t * Math::PI * 0.5f);
        case Ease::OutSine: return std::sin(t * Math::PI * 0.5f);
        // Overshoots the end and settles back: t = 0.5 already gives about 1.09, while t = 1 gives
        // exactly 1.
        case Ease::OutBack: {
            constexpr float c1 = 1.70158f;
            constexpr float c3 = c1 + 1;
            float u = t - 1;
            return 1 + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}

namespace {
// Owns the tweens through pointers, so their addresses stay valid in the other two lists when this
// vector grows.
std::vector<std::unique_ptr<Tween>>& Pool() {
    static std::vector<std::unique_ptr<Tween>> p;
    return p;
}
std::vector<Tween*>& FreeList() {
    static std::vector<Tween*> f = [] {
        std::vector<Tween*> v;
        v.reserve(2048);
        return v;
    }();
    return f;
}
std::vector<Tween*>& ActiveList() {
    static std::vector<Tween*> a = [] {
        std::vector<Tween*> v;
        v.reserve(2048);
        return v;
    }();
    return a;
}
bool g_updating = false;

Vector4 V(const Vector3& v) { return {v.x, v.y, v.z, 0}; }
Vector4 Q(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
// The constructor takes w first although the vector keeps it last; normalizing makes the result a
// unit rotation before it is used.
Quaternion ToQ(const Vector4& v) { return glm::normalize(Quaternion(v.w, v.x, v.y, v.z)); }
Transform* T(void* p) { return static_cast<Transform*>(p); }
}  // namespace

void Tween::Reset() { *this = Tween(); }

// Completing during the delay must read the start value first, since a relative end depends on it:
// a start of 3 with an offset of 2 lands on 5. The tween goes inactive before the completion
// action runs, so an action that kills the same target does not complete it again.
void Tween::Kill(bool complete) {
    if (!_active) return;
    if (complete) {
        if (!_started) {
            _from = _getter(_target);
            _end = _relative ? _from + _to : _to;
        }
        Apply(1.0f);
        _active = false;
        _killed = true;
        if (_completeThunk) _completeThunk(_completeObj, _completeMethod);
    }
    _active = false;
    _killed = true;
}

void Tween::Apply(float eased) {
    Vector4 v;
    if (_slerp) {
        v = Q(glm::slerp(ToQ(_from), ToQ(_end), eased));
    } else {
        v = _from + (_end - _from) * eased;
    }
    _setter(_target, v);
}

bool Tween::Step(float dt) {
    if (!_active) return false;
    if (_delay > 0) {
        _delay -= dt;
        if (_delay > 0) return true;
        // The part of the frame beyond the delay goes into the tween: with 0.1 s of delay left and
        // a 0.25 s step, 0.15 s is played.
        dt = static_cast<float>(-_delay);
        _delay = 0;
    }
    // The start value is read here and not at creation, so changes made to the target during the
    // delay are respected.
    if (!_started) {
        _started = true;
        _from = _getter(_target);
        _end = _relative ? _from + _to : _to;
    }
    _elapsed += dt;
    // One long step may cross several loops; each pass closes one and carries the remaining time
    // into the next.
    while (true) {
        float t = _duration > 0 ? static_cast<float>(_elapsed / _duration) : 1.0f;
        // Odd loops of a yoyo run back along the same eased curve, because t is mirrored before
        // easing.
        bool backwards = _loopType == LoopType::Yoyo && (_loopsDone % 2) == 1;
        if (t < 1.0f) {
            Apply(Evaluate(_ease, backwards ? 1 - t : t));
            return true;
        }
        Apply(backwards ? 0.0f : 1.0f);
        ++_loopsDone;
        if (_loops >= 0 && _loopsDone >= _loops) {
            Finish();
            return false;
        }
        // Keeps the excess time: 1.2 s into a 1 s loop leaves 0.2 s. A zero duration clears it
        // instead.
        _elapsed -= _duration > 0 ? _duration : _elapsed;
        // Shifts the range on by its own length, so 0 to 360 is followed by 360 to 720.
        if (_loopType == LoopType::Incremental) {
            Vector4 step = _end - _from;
            _from = _end;
            _end = _end + step;
        }
        // A zero-length tween plays one loop per step; without this return an endless one would
        // never leave the while loop.
        if (_duration <= 0) return true;
    }
}

void Tween::Finish() {
    _active = false;
    if (_completeThunk) _completeThunk(_completeObj, _completeMethod);
}

// A reused tween is reset first so that no delay, loops or completion action carry over. The
// returned pointer is for setting the tween up; once the tween has ended and been recycled, the
// same address may serve another one.
Tween* TweenManager::To(void* target, Tween::Getter getter, Tween::Setter setter, const Vector4& endValue,
                        float duration) {
    Tween* t;
    if (!FreeList().empty()) {
        t = FreeList().back();
        FreeList().pop_back();
    } else {
        Pool().push_back(std::make_unique<Tween>());
        t = Pool().back().get();
    }
    t->Reset();
    t->_target = target;
    t->_getter = getter;
    t->_setter = setter;
    t->_to = endValue;
    t->_duration = duration;
    t->_active = true;
    ActiveList().push_back(t);
    return t;
}

Tween* TweenManager::Move(Transform* t, const Vector3& to, float duration) {
    return To(
        t, [](void* p) { return V(T(p)->Position()); },
        [](void* p, const Vector4& v) { T(p)->SetPosition(Vector3(v)); }, V(to), duration);
}

Tween* TweenManager::LocalMoveY(Transform* t, float to, float duration) {
    return To(
        t, [](void* p) { return Vector4(T(p)->LocalPosition().y, 0, 0, 0); },
        [](void* p, const Vector4& v) {
            // Reads the position afresh on each write, so x and z can be moved by other code
            // meanwhile.
            Vector3 pos = T(p)->LocalPosition();
            pos.y = v.x;
            T(p)->SetLocalPosition(pos);
        },
        Vector4(to, 0, 0, 0), duration);
}

Tween* TweenManager::Rotate(Transform* t, const Vector3& euler, float duration, bool beyond360) {
    // Blends the Euler angles as plain numbers. As quaternions, yaw 0 and yaw 360 are the same
    // orientation, so a full turn would not move at all.
    if (beyond360) {
        return To(
            t, [](void* p) { return V(T(p)->EulerAngles()); },
            [](void* p, const Vector4& v) { T(p)->SetRotation(Math::Euler(Vector3(v))); }, V(euler), duration);
    }
    return To(
               t, [](void* p) { return Q(T(p)->Rotation()); },
               [](void* p, const Vector4& v) { T(p)->SetRotation(ToQ(v)); }, Q(Math::Euler(euler)), duration)
        ->SetQuaternion();
}

Tween* TweenManager::LocalRotate(Transform* t, const Vector3& euler, float duration, bool beyond360) {
    if (beyond360) {
        return To(
            t, [](void* p) { return V(T(p)->LocalEulerAngles()); },
            [](void* p, const Vector4& v) { T(p)->SetLocalRotation(Math::Euler(Vector3(v))); }, V(euler), duration);
    }
    return To(
               t, [](void* p) { return Q(T(p)->LocalRotation()); },
               [](void* p, const Vector4& v) { T(p)->SetLocalRotation(ToQ(v)); }, Q(Math::Euler(euler)), duration)
        ->SetQuaternion();
}

Tween* TweenManager::Scale(Transform* t, const Vector3& to, float duration) {
    return To(
        t, [](void* p) { return V(T(p)->LocalScale()); },
        [](void* p, const Vector4& v) { T(p)->SetLocalScale(Vector3(v)); }, V(to), duration);
}

int TweenManager::Kill(const void* target, bool complete) {
    int n = 0;
    auto& list = ActiveList();
    // The count is fixed up front because a completion action may append tweens; those survive
    // even on the same target. Indexing also stays valid if the append reallocates the list.
    size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Tween* t = list[i];
        if (t->_active && t->_target == target) {
            t->Kill(complete);
            ++n;
        }
    }
    return n;
}

bool TweenManager::IsTweening(const void* target) {
    for (Tween* t : ActiveList()) {
        if (t->_active && t->_target == target) return true;
    }
    return false;
}

void TweenManager::Update(float dt) {
    auto& list = ActiveList();
    g_updating = true;
    // Tweens created during the walk start stepping on the next frame.
    size_t count = list.size();
    for (size_t i = 0; i < count; ++i) list[i]->Step(dt);
    g_updating = false;
    // Compacts in place, keeping the order. It covers the whole list, so tweens added during the
    // walk are kept, and recycling waits until no tween is being stepped.
    size_t w = 0;
    for (size_t r = 0; r < list.size(); ++r) {
        if (list[r]->_active) {
            list[w++] = list[r];
        } else {
            FreeList().push_back(list[r]);
        }
    }
    list.resize(w);
}

int TweenManager::ActiveCount() {
    int n = 0;
    // Tweens that were killed but not yet swept out by Update are skipped.
    for (Tween* t : ActiveList()) n += t->_active ? 1 : 0;
    return n;
}

void TweenManager::Clear() {
    for (Tween* t : ActiveList()) {
        t->_active = false;
        FreeList().push_back(t);
    }
    ActiveList().clear();
}
