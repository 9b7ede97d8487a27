#pragma once
// Plays a skeleton's clips through a small state graph driven by named parameters, as the game
// code sets them: bools ("Idle", "Run", "Carry", "Die", "Victory", "Defeat") and triggers
// ("RunTrigger", "Attack0", "Attack1", "Launch", "Idle"). Changes of state cross-fade.
//
// The graph: each state plays one clip. A transition goes from a state (or from any state) to
// another when a bool becomes true, when a trigger is set (the trigger is used up), or when a
// one-shot clip ends (exit). Transitions are checked in the order they were added; any-state
// transitions never lead back into the state already playing unless they allow it.
//
// Parameter calls never fail: setting an unknown name creates it with the kind of the call;
// a call of the other kind on an existing name (SetBool on a trigger, ResetTrigger on a bool)
// does nothing, so that a caller may clear "whatever it was" with both calls.
//
// Time advances in the animation service's LateUpdate, headless too, so that key-frame events
// reach game code in headless runs. A disabled animator (SetEnabled(false), e.g. when a ragdoll
// takes over) neither advances nor poses its bones.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/events/Callback.h"
#include "platform/scene/Component.h"

enum class AnimatorParameterKind { Bool, Trigger };
enum class TransitionCondition { BoolTrue, Trigger, Exit };

struct AnimatorTransition {
    int from = -1;  // state index, or -1 for any state
    int to = 0;
    TransitionCondition condition = TransitionCondition::Exit;
    std::string parameter;  // the bool or trigger; empty for exit
    float fadeSeconds = 0.15f;
    bool canTransitionToSelf = false;
};

// The graph shared by every animator of one kind of model (e.g. all characters).
class AnimatorGraph {
public:
    struct State {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;
        float speed = 1.0f;
    };

    // Returns the new state's index. The first state added is the entry state.
    int AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1.0f);
    void AddParameter(std::string name, AnimatorParameterKind kind);
    void AddTransition(const AnimatorTransition& t);
    // Shorthands: from any state when the bool turns true / when the trigger is set.
    void AnyOnBool(std::string_view boolName, int to, float fade = 0.15f);
    void AnyOnTrigger(std::string_view trigger, int to, float fade = 0.1f, bool toSelf = false);
    void OnExit(int from, int to, float fade = 0.15f);

    const std::vector<State>& States() const { return _states; }
    const std::vector<AnimatorTransition>& Transitions() const { return _transitions; }
    const std::vector<std::pair<std::string, AnimatorParameterKind>>& Parameters() const { return _parameters; }

private:
    std::vector<State> _states;
    std::vector<AnimatorTransition> _transitions;
    std::vector<std::pair<std::string, AnimatorParameterKind>> _parameters;
};

class Animator : public Component {
public:
    Animator();
    ~Animator() override;

    // The graph and the bones its clips' tracks index. The bones' current local poses become
    // the rest pose for tracks that do not move them.
    void Setup(std::shared_ptr<const AnimatorGraph> controller, std::vector<Transform*> bones);
    const std::vector<Transform*>& Bones() const { return _bones; }

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    // Whether a trigger is set and not yet used up.
    bool GetTrigger(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // Name of the state playing (the target of a cross-fade in progress); "" without a graph.
    const std::string& CurrentStateName() const;
    // Seconds the current state has played.
    float StateTime() const { return _stateTime; }
    bool InTransition() const { return _fadeLength > 0 && _fadeTime < _fadeLength; }

    // Key-frame events of the clips, raised as the clip time passes them. Subscribe with
    // _events = Event.Subscribe(this, &MyComponent::OnAnimationEvent) and look at event.function.
    Callback<const AnimationEvent&> Event;

    // Advances time, follows transitions, raises events and poses the bones.
    void Step(float dt);

    static const std::vector<Animator*>& All();

private:
    struct Param {
        std::string name;
        AnimatorParameterKind kind;
        bool value;
    };
    Param* FindParam(std::string_view name);
    const Param* FindParam(std::string_view name) const;
    void Enter(int state, float fade);
    bool TryTransitions();
    void RaiseEvents(const AnimationClip& clip, float from, float to);
    void Pose();

    std::shared_ptr<const AnimatorGraph> _controller;
    std::vector<Transform*> _bones;
    std::vector<Vector3> _restPositions;
    std::vector<Quaternion> _restRotations;
    std::vector<Quaternion> _scratchRotations;
    std::vector<Vector3> _scratchPositions;
    std::vector<Param> _params;
    int _current = -1;
    float _stateTime = 0;
    int _previous = -1;
    float _previousTime = 0;
    float _fadeTime = 0, _fadeLength = 0;
};
