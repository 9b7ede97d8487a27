#pragma once
// The AI's eyes and target memory: looks for the nearest material or, now and then, the nearest
// opponent within a sphere, checks the line of sight, holds the current target and hands it to the
// path follower, forgets it on pick-up, delivery and stun, and times the hit of an AI strike.
//
// Set in the scene through Wiring, once, before Init: Radius (default 3), DetectionOriginOffset
// (default 0), TargetLayerMask (layers the sphere sees: characters, stunned characters and
// materials by default), ObstacleMask (layers that block the line of sight: Static by default),
// TargetCheckFrequency (default 1 s). The detection origin is the bounds centre of the first
// collider on the detector's object or its parents. When the tuning record carries the bots' sight
// of the level, Init takes Radius, TargetCheckFrequency and TargetLayerMask from it.
#include <array>
#include <vector>

#include "platform/events/Callback.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Layers.h"

class Hauler;
class MyPathfinder;
class Collider;
class Transform;

class MyDetect : public Component {
public:
    // Candidates a query may return before the result lists have to grow.
    static constexpr int ReservedCandidates = 64;
    // The player dodges an AI strike by being at least this far away (squared) when it lands.
    static constexpr float StrikeReachSqr = 5.0f;
    // The hit of an AI strike lands after this wait, by the attack animation played last.
    static constexpr float StrikeDelaySecondsAfterSecondAnimation = 0.44f;
    static constexpr float StrikeDelaySecondsOtherwise = 0.54f;

    // The built-in settings; the scene's own come from the scene file.
    static constexpr float DefaultRadius = 3.0f;
    static constexpr float DefaultTargetCheckFrequency = 1.0f;
    static constexpr unsigned DefaultTargetLayerMask =
        Layers::Mask(Layers::Character) | Layers::Mask(Layers::StunCharacter) | Layers::Mask(Layers::MaterialObject);
    static constexpr unsigned DefaultObstacleMask = Layers::Mask(Layers::Static);

    MyDetect();

    struct Wiring {
        float radius = DefaultRadius;
        // Half of this is added to the detection origin.
        Vector3 detectionOriginOffset{0.0f};
        unsigned targetLayerMask = DefaultTargetLayerMask;
        unsigned obstacleMask = DefaultObstacleMask;
        // Minimum seconds between two detection queries.
        float targetCheckFrequency = DefaultTargetCheckFrequency;
    };
    void Wire(const Wiring& wiring) { _wired = wiring; }

    // The current fallback destination: one of the three field points or the home point.
    Transform* Destination = nullptr;
    // The home target point (where delivery happens).
    Transform* Home = nullptr;
    std::array<Transform*, 3> OutDestinations{};
    Transform* VictoryTarget = nullptr;
    float Radius() const { return _wired.radius; }
    unsigned TargetLayerMask() const { return _wired.targetLayerMask; }
    float TargetCheckFrequency() const { return _wired.targetCheckFrequency; }

    void Init(Hauler* character, Transform* home, const std::array<Transform*, 3>& outDestinations,
              Transform* victoryTarget, Transform* transform, MyPathfinder* pathfinder);
    void UnInit();

    Transform* Target() const { return _target; }
    // Takes value only while the owner may detect; in any case the path follower is given the
    // (possibly unchanged) target again.
    void SetTarget(Transform* value);
    // One detection attempt, unless the owner may not detect now.
    bool Decide();
    // 1 when the current target is a character that can be hit, else 0.
    int GetCurrenTargetCharacter() const;
    int GetDetectTargetKind() const;

    // Editor aid: collects the detection sphere into Gizmo for a debug overlay.
    virtual void OnDrawGizmosSelected();
    struct GizmoSphere {
        Vector3 Center{0.0f};
        float Radius = 0.0f;
        Color WireColor;
        Color SolidColor;
        bool Solid = false;
    };
    GizmoSphere Gizmo;

    // Read-only views for tools and tests.
    float LastTargetCheckTimestamp() const { return _lastTargetCheckTimestamp; }

private:
    bool DetectTarget();
    // True for a hunt (opponents), false for materials.
    bool GetTargetLayer();
    void SelectTarget(bool hunt);
    Coroutine WaitAttackTime();
    void Attack();
    void Stun();
    void RegistEvent();
    void ReleaseEvent();
    void ClearTarget(int);

    Transform* _target = nullptr;
    Collider* _collider = nullptr;
    Vector3 _raycastOrigin{0.0f};
    Hauler* _character = nullptr;
    Vector3 _raycastDirection{0.0f};
    float _lastTargetCheckTimestamp = 0.0f;
    std::vector<Collider*> _hit;
    std::vector<Collider*> _hitList;
    MyPathfinder* _pathfinder = nullptr;
    Transform* _transform = nullptr;
    std::vector<Collider*> _tempMaterialObjects;
    Color _gizmoColor{1.0f, 0.92f, 0.016f, 1.0f};
    // The scene's settings; Init puts the level's sight over radius, frequency and layers.
    Wiring _wired;
    // Pick-ups and deliveries clear the target; the own strike and stun time the AI's hit.
    std::array<Subscription, 5> _listening;
};
