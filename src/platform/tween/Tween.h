#pragma once
// Value tweens on a target: a value goes from where it is when the tween starts (after its delay)
// to an end value over a duration, with an easing, loops and a completion action. Tweens come
// from a pool and are advanced by the frame loop; killing a target's tweens stops them.
#include <cstring>
#include <vector>

#include "platform/math/Math.h"

class Transform;

enum class Ease { Linear, OutQuad, InQuad, InOutQuad, InCubic, OutCubic, InSine, OutSine, OutBack };
enum class LoopType { Restart, Yoyo, Incremental };

float Evaluate(Ease ease, float t);

class Tween {
public:
    using Getter = Vector4 (*)(void* target);
    using Setter = void (*)(void* target, const Vector4& value);

    Tween* SetDelay(float seconds) {
        _delay = seconds;
        return this;
    }
    Tween* SetEase(Ease ease) {
        _ease = ease;
        return this;
    }
    // loops < 0 loops for ever.
    Tween* SetLoops(int loops, LoopType type = LoopType::Restart) {
        _loops = loops;
        _loopType = type;
        return this;
    }
    // Interpolates the value as a rotation (shortest arc) instead of component by component.
    Tween* SetQuaternion() {
        _slerp = true;
        return this;
    }
    // Treats the end value as an offset from the start value.
    Tween* SetRelative() {
        _relative = true;
        return this;
    }
    template <class T>
    Tween* OnComplete(T* obj, void (T::*method)()) {
        _completeObj = obj;
        static_assert(sizeof(method) <= sizeof(_completeMethod));
        std::memcpy(_completeMethod, &method, sizeof(method));
        _completeThunk = [](void* o, const unsigned char* m) {
            void (T::*fn)();
            std::memcpy(&fn, m, sizeof(fn));
            (static_cast<T*>(o)->*fn)();
        };
        return this;
    }
    Tween* OnComplete(void* ctx, void (*fn)(void*)) {
        _completeObj = ctx;
        std::memcpy(_completeMethod, &fn, sizeof(fn));
        _completeThunk = [](void* o, const unsigned char* m) {
            void (*f)(void*);
            std::memcpy(&f, m, sizeof(f));
            f(o);
        };
        return this;
    }
    // Stops the tween; with complete, jumps to the end value and runs the completion action.
    void Kill(bool complete = false);
    void* Target() const { return _target; }
    float Duration() const { return _duration; }

private:
    friend class TweenManager;
    void Reset();
    // Returns false once the tween has finished.
    bool Step(float dt);
    void Apply(float eased);
    void Finish();

    void* _target = nullptr;
    Getter _getter = nullptr;
    Setter _setter = nullptr;
    Vector4 _from{0}, _to{0}, _end{0};
    // Kept in double so that sixty steps of 1/60 s add up to a whole second.
    double _delay = 0, _elapsed = 0;
    float _duration = 0;
    int _loops = 1, _loopsDone = 0;
    Ease _ease = Ease::OutQuad;
    LoopType _loopType = LoopType::Restart;
    bool _started = false, _active = false, _slerp = false, _relative = false, _killed = false;
    void* _completeObj = nullptr;
    alignas(void*) unsigned char _completeMethod[2 * sizeof(void*)] = {};
    void (*_completeThunk)(void*, const unsigned char*) = nullptr;
};

class TweenManager {
public:
    // A tween of any value reached through a getter and a setter.
    static Tween* To(void* target, Tween::Getter getter, Tween::Setter setter, const Vector4& endValue, float duration);

    static Tween* Move(Transform* t, const Vector3& to, float duration);
    static Tween* LocalMoveY(Transform* t, float to, float duration);
    // To world Euler angles; the shortest way round, unless beyond360, which turns through the
    // Euler difference as given (an endless spin is Rotate(t, {0, 360, 0}, d, true) with
    // incremental loops).
    static Tween* Rotate(Transform* t, const Vector3& euler, float duration, bool beyond360 = false);
    static Tween* LocalRotate(Transform* t, const Vector3& euler, float duration, bool beyond360 = false);
    static Tween* Scale(Transform* t, const Vector3& to, float duration);

    // Kills every tween of the target; returns how many.
    static int Kill(const void* target, bool complete = false);
    static bool IsTweening(const void* target);
    // Advances every tween by dt seconds (the frame loop calls it once per frame).
    static void Update(float dt);
    static int ActiveCount();
    // Kills everything without completion (scene tear-down, tests).
    static void Clear();
};
