/*
 * Plays a graph of clips on a list of bones and cross-fades from one state to the next. Setup
 * takes the graph, records the bones' rest pose and enters state 0; until then Step does nothing.
 * Each Step first follows transitions, then advances the state's time, raises the events passed
 * and finally writes the blended pose to the bones. The setters and the transition checks meet in
 * one parameter list, so a value set between two steps is acted on in the next.
 */
#include "platform/animation/Animator.h"

#include "platform/animation/AnimationService.h"
#include "platform/render/Registry.h"
#include "platform/scene/Transform.h"

// ---- graph -------------------------------------------------------------------------------

int AnimatorGraph::AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed) {
    _states.push_back(State{std::move(name), std::move(clip), speed});
    return static_cast<int>(_states.size()) - 1;
}

// A name has one kind, and the last call wins. Declaring a name as a bool and then as a trigger
// leaves a trigger, and a BoolTrue transition on it can then no longer fire, because GetBool
// answers false for a trigger.
void AnimatorGraph::AddParameter(std::string name, AnimatorParameterKind kind) {
    for (auto& p : _parameters) {
        if (p.first == name) {
            p.second = kind;
            return;
        }
    }
    _parameters.emplace_back(std::move(name), kind);
}

void AnimatorGraph::AddTransition(const AnimatorTransition& t) { _transitions.push_back(t); }

void AnimatorGraph::AnyOnBool(std::string_view boolName, int to, float fade) {
    AddParameter(std::string(boolName), AnimatorParameterKind::Bool);
    // The last value forbids a transition to self: the bool stays true after the change, so with
    // it allowed the state would restart at every step.
    AddTransition({-1, to, TransitionCondition::BoolTrue, std::string(boolName), fade, false});
}

void AnimatorGraph::AnyOnTrigger(std::string_view trigger, int to, float fade, bool toSelf) {
    AddParameter(std::string(trigger), AnimatorParameterKind::Trigger);
    AddTransition({-1, to, TransitionCondition::Trigger, std::string(trigger), fade, toSelf});
}

void AnimatorGraph::OnExit(int from, int to, float fade) {
    AddTransition({from, to, TransitionCondition::Exit, {}, fade, true});
}

// ---- player ------------------------------------------------------------------------------

Animator::Animator() {
    // The service steps what the registry lists, so an animator is reached from its construction
    // on, even before Setup.
    Registry<Animator>::Add(this);
    AnimationService::EnsureInstalled();
}

Animator::~Animator() { Registry<Animator>::Remove(this); }

const std::vector<Animator*>& Animator::All() { return Registry<Animator>::List(); }

// Needs a graph and bones that are not null, as both are dereferenced here. Calling it again takes
// the bones' poses of that moment as the new rest pose and restarts at state 0.
void Animator::Setup(std::shared_ptr<const AnimatorGraph> controller, std::vector<Transform*> bones) {
    _controller = std::move(controller);
    _bones = std::move(bones);
    _restPositions.clear();
    _restRotations.clear();
    for (Transform* b : _bones) {
        _restPositions.push_back(b->LocalPosition());
        _restRotations.push_back(b->LocalRotation());
    }
    // Room for two poses in one buffer: the first half for the current state, the second for the
    // state fading out.
    _scratchRotations.resize(_bones.size() * 2);
    _scratchPositions.resize(_bones.size() * 2);
    for (const auto& [name, kind] : _controller->Parameters()) {
        // A parameter set before Setup keeps its value and only takes the graph's kind, so an
        // early SetBool still counts.
        if (Param* p = FindParam(name)) {
            p->kind = kind;
        } else {
            _params.push_back(Param{name, kind, false});
        }
    }
    // With no current state Enter cannot start a fade, and for a graph without states the -1 stays
    // and keeps Step from indexing an empty list.
    _current = -1;
    _previous = -1;
    _fadeLength = 0;
    if (!_controller->States().empty()) Enter(0, 0.0f);
}

Animator::Param* Animator::FindParam(std::string_view name) {
    for (auto& p : _params) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

const Animator::Param* Animator::FindParam(std::string_view name) const {
    for (const auto& p : _params) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

void Animator::SetBool(std::string_view name, bool value) {
    Param* p = FindParam(name);
    if (!p) {
        _params.push_back(Param{std::string(name), AnimatorParameterKind::Bool, value});
        return;
    }
    if (p->kind == AnimatorParameterKind::Bool) p->value = value;
}

bool Animator::GetBool(std::string_view name) const {
    const Param* p = FindParam(name);
    return p && p->kind == AnimatorParameterKind::Bool && p->value;
}

void Animator::SetTrigger(std::string_view name) {
    Param* p = FindParam(name);
    if (!p) {
        _params.push_back(Param{std::string(name), AnimatorParameterKind::Trigger, true});
        return;
    }
    if (p->kind == AnimatorParameterKind::Trigger) p->value = true;
}

void Animator::ResetTrigger(std::string_view name) {
    Param* p = FindParam(name);
    if (p && p->kind == AnimatorParameterKind::Trigger) p->value = false;
}

bool Animator::GetTrigger(std::string_view name) const {
    const Param* p = FindParam(name);
    return p && p->kind == AnimatorParameterKind::Trigger && p->value;
}

bool Animator::HasParameter(std::string_view name) const { return FindParam(name) != nullptr; }

const std::string& Animator::CurrentStateName() const {
    // The function returns a reference, so the empty name has to outlive the call.
    static const std::string none;
    if (!_controller || _current < 0) return none;
    return _controller->States()[static_cast<size_t>(_current)].name;
}

// Only one outgoing state is kept. A fade begun during another takes the state playing until now
// as its source, and the older one drops out at once.
void Animator::Enter(int state, float fade) {
    if (_current >= 0 && fade > 0) {
        _previous = _current;
        _previousTime = _stateTime;
        _fadeLength = fade;
        _fadeTime = 0;
    } else {
        _previous = -1;
        _fadeLength = 0;
    }
    _current = state;
    _stateTime = 0;
}

// Follows at most one transition, the first in the list whose condition holds, and tells whether
// it did. Needs a valid current state.
bool Animator::TryTransitions() {
    const auto& states = _controller->States();
    const AnimationClip* clip = states[static_cast<size_t>(_current)].clip.get();
    for (const auto& t : _controller->Transitions()) {
        if (t.from >= 0 && t.from != _current) continue;
        if (t.to < 0 || t.to >= static_cast<int>(states.size())) continue;
        bool toSelf = t.to == _current;
        switch (t.condition) {
            case TransitionCondition::BoolTrue:
                if (!GetBool(t.parameter) || (toSelf && !t.canTransitionToSelf)) continue;
                break;
            case TransitionCondition::Trigger: {
                Param* p = FindParam(t.parameter);
                if (!p || p->kind != AnimatorParameterKind::Trigger || !p->value) continue;
                // The trigger is used up even when it leads to the state already playing, so
                // that it cannot fire late, long after it was meant.
                p->value = false;
                // The walk goes on with the trigger already cleared, so a later transition on the
                // same trigger does not fire either.
                if (toSelf && !t.canTransitionToSelf) continue;
                break;
            }
            case TransitionCondition::Exit:
                // A looping state, or one without a clip, never exits. State time already includes
                // the state's speed: a clip of length 1 at speed 2 is over after 0.5 seconds.
                if (!clip || clip->Loop || _stateTime < clip->Length) continue;
                break;
        }
        Enter(t.to, t.fadeSeconds);
        return true;
    }
    return false;
}

// The interval is half open so that consecutive steps share no moment: an event exactly at the end
// of one step is raised by the next, not by both.
void Animator::RaiseEvents(const AnimationClip& clip, float from, float to) {
    if (clip.Events.empty() || Event.Empty() || to <= from) return;
    // Events whose time lies in [from, to) of the state's time; a looping clip repeats its
    // events every cycle.
    if (!clip.Loop || clip.Length <= 0) {
        for (const auto& e : clip.Events) {
            if (e.time >= from && e.time < to) Event.Invoke(e);
        }
        return;
    }
    float len = clip.Length;
    // Takes each cycle the step touched and cuts the interval to it. With length 1, from 0.9 to
    // 2.1 gives 0.9 to 1 in cycle 0, 0 to 1 in cycle 1 and 0 to 0.1 in cycle 2, so a long step
    // skips no cycle.
    for (float cycle = std::floor(from / len); cycle * len < to; cycle += 1.0f) {
        float lo = std::max(from - cycle * len, 0.0f);
        float hi = std::min(to - cycle * len, len);
        for (const auto& e : clip.Events) {
            if (e.time >= lo && e.time < hi) Event.Invoke(e);
        }
    }
}

void Animator::Step(float dt) {
    if (!_controller || _current < 0) return;
    // Several changes may chain in one step, but the limit of four keeps a ring of transitions
    // whose conditions all hold from looping forever.
    for (int i = 0; i < 4 && TryTransitions(); ++i) {
    }
    const auto& states = _controller->States();
    const auto& state = states[static_cast<size_t>(_current)];
    float before = _stateTime;
    _stateTime += dt * state.speed;
    // Only the current state raises events; one fading out keeps moving but stays silent. A
    // trigger set by a handler waits for the next step, as transitions were checked above.
    if (state.clip) RaiseEvents(*state.clip, before, _stateTime);
    if (_fadeLength > 0) {
        // The fade runs on plain seconds, while both states' times are scaled by their own speeds.
        _fadeTime += dt;
        if (_previous >= 0) _previousTime += dt * states[static_cast<size_t>(_previous)].speed;
        if (_fadeTime >= _fadeLength) {
            _fadeLength = 0;
            _previous = -1;
        }
    }
    Pose();
}

namespace {
// State time grows without bound, so it is folded here. At 2.3 with length 1, a looping clip is
// sampled at about 0.3 and a one-shot holds its end at 1. The length check keeps fmod from
// dividing by zero.
float ClipTime(const AnimationClip& clip, float t) {
    if (clip.Length <= 0) return 0;
    if (clip.Loop) return std::fmod(t, clip.Length);
    return std::min(t, clip.Length);
}
}  // namespace

void Animator::Pose() {
    size_t n = _bones.size();
    if (n == 0) return;
    Quaternion* rotA = _scratchRotations.data();
    Quaternion* rotB = _scratchRotations.data() + n;
    Vector3* posA = _scratchPositions.data();
    Vector3* posB = _scratchPositions.data() + n;
    auto sample = [&](int stateIndex, float time, Quaternion* rot, Vector3* pos) {
        // Starting from the rest pose gives a value to bones the clip has no keys for, and clears
        // what the last frame left in the buffer.
        for (size_t i = 0; i < n; ++i) {
            rot[i] = _restRotations[i];
            pos[i] = _restPositions[i];
        }
        const auto& clipPtr = _controller->States()[static_cast<size_t>(stateIndex)].clip;
        if (!clipPtr) return;
        float t = ClipTime(*clipPtr, time);
        for (const auto& track : clipPtr->Tracks) {
            if (track.bone < 0 || static_cast<size_t>(track.bone) >= n) continue;
            if (!track.rotations.empty()) rot[track.bone] = AnimationClip::SampleRotation(track.rotations, t);
            if (!track.positions.empty()) pos[track.bone] = AnimationClip::SamplePosition(track.positions, t);
        }
    };
    sample(_current, _stateTime, rotA, posA);
    if (_previous >= 0 && _fadeLength > 0) {
        sample(_previous, _previousTime, rotB, posB);
        // The weight belongs to the current state: 0.05 seconds into a fade of 0.2 gives 0.25, a
        // quarter new pose and three quarters old.
        float w = Math::Clamp01(_fadeTime / _fadeLength);
        for (size_t i = 0; i < n; ++i) {
            rotA[i] = Math::Slerp(rotB[i], rotA[i], w);
            posA[i] = Math::Lerp(posB[i], posA[i], w);
        }
    }
    for (size_t i = 0; i < n; ++i) {
        Transform* b = _bones[i];
        // Bones already in place are not written, so a still pose makes no setter calls.
        if (b->LocalRotation() != rotA[i]) b->SetLocalRotation(rotA[i]);
        if (b->LocalPosition() != posA[i]) b->SetLocalPosition(posA[i]);
    }
}
