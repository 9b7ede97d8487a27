#include "navigation/MyDetect.h"

#include "characters/Hauler.h"
#include "core/GameDataEditor.h"
#include "core/Yielders.h"
#include "navigation/MyPathfinder.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace {
constexpr float GizmoAlpha = 0.25f;
// The share of detection attempts that hunt opponents is drawn from 0..99.
constexpr int AttackDrawRange = 100;
}  // namespace

MyDetect::MyDetect() {
    _hit.reserve(ReservedCandidates);
    _hitList.reserve(ReservedCandidates);
    _tempMaterialObjects.reserve(ReservedCandidates);
}

void MyDetect::Init(Hauler* character, Transform* home, const std::array<Transform*, 3>& outDestinations,
                    Transform* victoryTarget, Transform* transform, MyPathfinder* pathfinder) {
    // A character set up again for the next level must not listen twice.
    ReleaseEvent();
    _character = character;
    Home = home;
    OutDestinations = outDestinations;
    VictoryTarget = victoryTarget;
    _pathfinder = pathfinder;
    _transform = transform;
    _collider = GetComponentInParent<Collider>();
    // What the bots see may differ from level to level: the tuning record holds this level's.
    if (const GameDataEditor* data = GameDataEditor::Instance(); data && data->Sight) {
        _wired.radius = data->Sight->radius;
        _wired.targetCheckFrequency = data->Sight->targetCheckFrequency;
        _wired.targetLayerMask = data->Sight->targetLayerMask;
    }
    _gizmoColor.a = GizmoAlpha;
    Destination = OutDestinations[static_cast<size_t>(Random::Range(0, 3))];
    RegistEvent();
}

void MyDetect::UnInit() {
    ReleaseEvent();
    StopCoroutine("WaitAttackTime");
    _character = nullptr;
    _collider = nullptr;
    _transform = nullptr;
    _pathfinder = nullptr;
}

void MyDetect::RegistEvent() {
    _listening = {_character->Pick.Subscribe(this, &MyDetect::ClearTarget),
                  _character->PickCoin.Subscribe(this, &MyDetect::ClearTarget),
                  _character->Empty.Subscribe(this, &MyDetect::ClearTarget),
                  _character->AttackEvent.Subscribe(this, &MyDetect::Attack),
                  _character->StunEvent.Subscribe(this, &MyDetect::Stun)};
}

void MyDetect::ReleaseEvent() { _listening = {}; }

void MyDetect::SetTarget(Transform* value) {
    // While the owner heads home to deliver (or walks home at the end) the target is locked;
    // a write then only recomputes the path to it.
    if (_character && _character->CanDetect) _target = value;
    if (_pathfinder) _pathfinder->SetNewDestination(_target);
}

void MyDetect::ClearTarget(int) { SetTarget(nullptr); }

bool MyDetect::Decide() {
    if (!_character || !_character->CanDetect) return false;
    return DetectTarget();
}

int MyDetect::GetCurrenTargetCharacter() const {
    return _target && _target->gameObject()->Layer() == Layers::Character ? 1 : 0;
}

int MyDetect::GetDetectTargetKind() const { return GetCurrenTargetCharacter(); }

bool MyDetect::DetectTarget() {
    const float now = Time::Elapsed();
    if (now - _lastTargetCheckTimestamp < _wired.targetCheckFrequency) return false;
    _lastTargetCheckTimestamp = now;

    const Vector3 centre = _collider ? _collider->GetBounds().Center : _transform->Position();
    _raycastOrigin = centre + _wired.detectionOriginOffset * 0.5f;
    Physics::OverlapSphere(_raycastOrigin, _wired.radius, _wired.targetLayerMask, _hit);
    SelectTarget(GetTargetLayer());

    _hitList.clear();
    for (Collider* c : _hit) {
        if (c) _hitList.push_back(c);
    }
    if (_hitList.empty()) return false;

    // The nearest candidate; on a tie the one the query returned first.
    const Vector3 self = _transform->Position();
    Collider* nearest = _hitList[0];
    float best = Math::SqrMagnitude(nearest->transform()->Position() - self);
    for (size_t i = 1; i < _hitList.size(); ++i) {
        const float d = Math::SqrMagnitude(_hitList[i]->transform()->Position() - self);
        if (d < best) {
            best = d;
            nearest = _hitList[i];
        }
    }
    if (!nearest->gameObject()->ActiveInHierarchy()) return false;

    // Sight is taken to the middle of the candidate's body: a character's root stands on the
    // floor, and a ray ending exactly there would count the floor itself as an obstacle.
    const Vector3 targetPosition = nearest->GetBounds().Center;
    _raycastDirection = targetPosition - _raycastOrigin;
    const float length = Math::Magnitude(_raycastDirection);
    if (Physics::Raycast(_raycastOrigin, _raycastDirection, length, _wired.obstacleMask)) return false;
    SetTarget(nearest->transform());
    return true;
}

bool MyDetect::GetTargetLayer() {
    // During the attack cool-down only materials are of interest.
    if (!_character->CanAttack()) return false;
    const int r = Random::Range(0, AttackDrawRange);
    const GameDataEditor* data = GameDataEditor::Instance();
    const float probability = data ? data->AIAttackProbability : 0.0f;
    return probability > static_cast<float>(r);
}

void MyDetect::SelectTarget(bool hunt) {
    _tempMaterialObjects.clear();
    bool fallBackToMaterials = false;
    const Transform* self = transform();
    for (Collider*& entry : _hit) {
        if (!entry) continue;
        // Never oneself, nor a collider of one's own body.
        const Transform* t = entry->transform();
        if (t == self || t->IsChildOf(self)) {
            entry = nullptr;
            continue;
        }
        const int layer = entry->gameObject()->Layer();
        if (!hunt) {
            if (layer == Layers::Character) entry = nullptr;
            continue;
        }
        // A hunt follows the last candidate it looks at: a material or a stunned character there
        // turns it into a walk to the nearest material.
        if (layer == Layers::MaterialObject) {
            _tempMaterialObjects.push_back(entry);
            entry = nullptr;
            fallBackToMaterials = true;
        } else if (layer == Layers::StunCharacter) {
            entry = nullptr;
            fallBackToMaterials = true;
        } else {
            fallBackToMaterials = false;
        }
    }
    if (hunt && fallBackToMaterials) _hit.assign(_tempMaterialObjects.begin(), _tempMaterialObjects.end());
}

void MyDetect::Attack() { StartCoroutine("WaitAttackTime", WaitAttackTime()); }

Coroutine MyDetect::WaitAttackTime() {
    // The owner records its animation only after raising the attack, so this follows the one it
    // played the time before.
    const float wait = _character && _character->AttackNumber != 0 ? StrikeDelaySecondsAfterSecondAnimation
                                                                   : StrikeDelaySecondsOtherwise;
    co_await Yielders::Get(wait);
    if (_target) {
        // Another bot is always hit; the player escapes by running out of reach meanwhile.
        if (!_target->gameObject()->CompareTag("Player") || _pathfinder->Distance() < StrikeReachSqr) {
            Hauler* victim = _target->gameObject()->GetComponent<Hauler>();
            if (!victim) co_return;
            victim->PlayStun(_transform->Position());
        }
    }
    SetTarget(nullptr);
}

void MyDetect::Stun() {
    // A stunned bot never lands its pending strike.
    StopCoroutine("WaitAttackTime");
    SetTarget(nullptr);
}

void MyDetect::OnDrawGizmosSelected() {
    if (!_transform) _transform = transform();
    // What a debug overlay draws: the sphere the next query will look through, as a wire and,
    // once set up, as a translucent solid.
    const Vector3 centre = _collider ? _collider->GetBounds().Center : _transform->Position();
    Gizmo.Center = centre + _wired.detectionOriginOffset * 0.5f;
    Gizmo.Radius = _wired.radius;
    Gizmo.WireColor = Color(_gizmoColor.r, _gizmoColor.g, _gizmoColor.b, 1.0f);
    Gizmo.SolidColor = _gizmoColor;
    Gizmo.Solid = _character != nullptr;
}
