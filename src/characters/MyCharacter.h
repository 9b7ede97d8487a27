#pragma once
// One character of the arena, the player's or an AI bot's: its state machine, its companions
// (movement, path follower, target detection, carried stack, body parts) wired together through
// the callbacks below, its match flags, pick-ups by contact, delivery to its home, the walk home
// at time-up, its result and coin reward, and its combat (attack, cool-down, stun, invincibility).
//
// Callbacks and their listeners, in the order Init adds them: MyDetect, Movement,
// AnimatorController, Inventory, then this character's own RegistEvent; the roster adds its
// forwarders after Init.
//
// Set in the scene through Wiring, once, before Init, on the character's root object (layer
// "Character"):
//   type                  Player for slot 0 (its object also tagged "Player"), AI otherwise
//   characterController   the capsule mover on the root
//   collider              optional capsule collider (kept for tools; nothing reads it)
//   physicsObject         the CheckRigidbody of the ragdoll (on the top bone)
//   renderers             the renderers tinted in the slot colour ("_Color")
//   animator              the AnimatorController component (its own _animator: the model's Animator)
//   pathfinder, move, detect, inventory       the companion components, on the root
//   checkAttack           the hit box: a CheckAttack with a trigger BoxCollider, off, on a child
//                         in front of the character (under the model, so it turns with it); bots
//                         may have one too, it stays off
//   regDoll               the model object, which must be the root's first child
//   idText                the name tag (a child object with its TextMesh)
// The root must carry no Rigidbody, or the contacts of the hit box and of the ragdoll's bones
// would reach this component as well. A missile reaches it as a collision contact, which needs a
// dynamic body on one side: the missile's.
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "characters/CharacterType.h"
#include "characters/Hauler.h"
#include "core/MatchEvents.h"
#include "core/StateMachine.h"
#include "platform/events/Callback.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/time/Coroutine.h"

class AnimatorController;
class CapsuleCollider;
class CharacterController;
class CheckAttack;
class CheckRigidbody;
class DataManager;
class GameObject;
class Home;
class IDText;
class Inventory;
class Movement;
class MyDetect;
class MyPathfinder;
class ObjectPoolManager;
class SkinnedMeshRenderer;
class SoundManager;
class Transform;
class VirtualJoystick;

class MyCharacter : public Component, public Hauler {
public:
    // The home of character slot 0 starts every level with this many delivered items.
    static constexpr int PlayerHomeStartTotal = 50;
    // Every delivery of the player's character adds one wood and one stone on top.
    static constexpr int PlayerDeliveryBonus = 2;
    // The hit effect shows this high above a struck character.
    static constexpr float HitEffectHeightUnits = 2.0f;
    // Attack timing: the hit window of the player's two attack animations, and how long each
    // keeps a character in the Attack state.
    static constexpr float PlayerAttack0WindupSeconds = 0.42f;
    static constexpr float PlayerAttack1WindupSeconds = 0.22f;
    static constexpr float PlayerHitWindowSeconds = 0.25f;
    static constexpr float PlayerAttack0RecoverSeconds = 0.2f;
    static constexpr float PlayerAttack1RecoverSeconds = 0.45f;
    static constexpr float AIAttack0Seconds = 1.0f;
    static constexpr float AIAttack1Seconds = 0.75f;
    // A stun lasts this long plus the character's stun time.
    static constexpr float StunBaseSeconds = 0.95f;
    // Added to the tuned cool-down before the next attack.
    static constexpr float PlayerAttackCoolExtraSeconds = 0.6f;
    static constexpr float AIAttackCoolExtraSeconds = 2.5f;
    // After time-up the ragdoll becomes physical this much later, ready for the missiles.
    static constexpr float OffKinematicDelaySeconds = 2.0f;
    // Name tag fade-in delay at the match start.
    static constexpr float NameTagDelaySeconds = 0.5f;

    MyCharacter();
    ~MyCharacter() override;

    // Set-up for one level; runs at the first set-up and at every return to the lobby. The
    // sounds hear the character through matchEvents (its pick-ups, strikes and stuns), like
    // everyone else who reads them; without it (a character on its own) nobody hears them.
    void Init(DataManager* dataManager, int index, Home* home, Transform* homeTransform,
              const std::array<Transform*, 3>& outTransforms, Transform* victoryTransform, const Color& color,
              ObjectPoolManager* objectPoolManager, SoundManager* soundManager, MatchEvents* matchEvents = nullptr);
    // Shows or hides the character: the model, the name tag and the root, in that order.
    void ActiveChracter(bool isActive);
    void SetId(const std::string& id);
    // The per-frame step, also outside a match.
    void Excute();
    void OnGameStart();
    void OnGameEnd();
    void OnVictory();
    void OnDefeat();
    void UnInit();

    // Credits the player's coins for its final place (0 is first).
    void SetCoinResult(int rank);
    // Asks the state machine to change to one of the shared states.
    void ChangeState(State<MyCharacter>* state);
    // The one delivery, the player's (by touching the home) and a bot's (by reaching it): the
    // carried stack (with the player's bonus) goes into the own home, the stack empties, and the
    // match events' PutItem tells what was delivered.
    void PutTheHome();
    // Movement came to rest outside the victory zone: counted once per match, after time-up.
    void ArriveHome();

    // Combat.
    void ChangeAttack();
    void Attack();
    // Stuns this character; position is the attacker's, which the model turns to face.
    void PlayStun(Vector3 position) override;
    Vector3 WorldPosition() const override;

    // Engine calls.
    void OnTriggerEnter(Collider* other) override;
    void OnCollisionEnter(Collider* other) override;
    void OnDestroy() override;

    // Properties.
    CharacterType Type() const override { return _type; }
    ::CharacterState GetState() const { return _characterState; }
    void SetCharacterState(::CharacterState state) { _characterState = state; }
    StateMachine<MyCharacter>* FSM() const { return stateMachine.get(); }
    VirtualJoystick* Joystick() const { return _joystick; }
    MyPathfinder* Pathfinder() const { return _pathfinder; }
    void SetPathfinder(MyPathfinder* value) { _pathfinder = value; }
    Movement* Move() const { return _move; }
    void SetMove(Movement* value) { _move = value; }
    MyDetect* Detect() const { return _detect; }
    void SetDetect(MyDetect* value) { _detect = value; }
    ::Inventory* Inventory() const { return _inventory; }
    void SetInventory(::Inventory* value) { _inventory = value; }
    Home* MyHome() const { return _home; }
    int Index() const { return _index; }
    void SetIndex(int value) { _index = value; }
    bool CanAttack() const override { return _canAttack; }
    bool IsVictory() const { return _isVictory; }
    void SetIsVictory(bool value) { _isVictory = value; }
    bool IsResult() const override { return _isResult; }
    int Rank() const { return _rank; }

    // Read-only views (tools, tests).
    float MoveSpeed() const { return _moveSpeed; }
    float StunTime() const { return _stunTime; }
    float InvincibilityTime() const { return _invincibilityTime; }
    float AttackCoolTime() const { return _attackCoolTime; }
    int CoinCount() const { return _coinCount; }
    const Vector3& StartDir() const { return _startDir; }
    Transform* HomeTransform() const { return _homeTransform; }
    CheckRigidbody* PhysicsObject() const { return _physicsObject; }
    AnimatorController* GetAnimator() const { return _animator; }
    IDText* GetIDText() const { return _idText; }

    // The display name.
    std::string ID;

    // Match flags (IsGoVictoryZone and IsGameEnd come from Hauler).
    bool IsGoalHome = false;
    bool IsGoalDestination = false;
    bool IsGameStart = false;

    // IdleEvent, Run, ForceRun, Drop, Pick, PickCoin, Empty, AttackEvent, StunEvent,
    // StunPositionEvent and ResultEvent come from Hauler.
    Callback<> GoalHome;
    Callback<Vector3> InitDirEvent;

    struct Wiring {
        CharacterType type = CharacterType::AI;
        CharacterController* characterController = nullptr;
        CapsuleCollider* collider = nullptr;
        CheckRigidbody* physicsObject = nullptr;
        std::vector<SkinnedMeshRenderer*> renderers;
        AnimatorController* animator = nullptr;
        MyPathfinder* pathfinder = nullptr;
        Movement* move = nullptr;
        MyDetect* detect = nullptr;
        ::Inventory* inventory = nullptr;
        CheckAttack* checkAttack = nullptr;
        GameObject* regDoll = nullptr;
        IDText* idText = nullptr;
    };
    void Wire(Wiring wiring) {
        _type = wiring.type;
        _characterController = wiring.characterController;
        _collider = wiring.collider;
        _physicsObject = wiring.physicsObject;
        _renderers = std::move(wiring.renderers);
        _animator = wiring.animator;
        _pathfinder = wiring.pathfinder;
        _move = wiring.move;
        _detect = wiring.detect;
        _inventory = wiring.inventory;
        _checkAttack = wiring.checkAttack;
        _regDoll = wiring.regDoll;
        _idText = wiring.idText;
    }

private:
    void RegistEvent();
    void ReleaseEvent();
    void OnResult(bool isVictory);
    void OnHitBoxAttack();
    // Movement came to rest along a path: the idle animation, except for a winner that has
    // reported its victory.
    void OnMoveStop();
    bool IsPlayer() const { return _type == CharacterType::Player; }
    // The roster slot this level (the home's owner); -1 before the first set-up.
    int Slot() const;
    void RaiseStrike(Strike::Moment moment);

    Coroutine WaitInitDirEvent();
    Coroutine WaitOffKinematic();
    Coroutine WaitIdle(::CharacterState state);
    Coroutine WaitAttack();
    Coroutine WaitInvincible();

    DataManager* _dataManager = nullptr;
    ObjectPoolManager* _objectPoolManager = nullptr;
    MatchEvents* _matchEvents = nullptr;
    CharacterType _type = CharacterType::AI;
    ::CharacterState _characterState = ::CharacterState::Idle;
    float _moveSpeed = 8.0f;
    float _stunTime = 1.0f;
    float _invincibilityTime = 0.5f;
    float _attackCoolTime = 5.0f;
    CharacterController* _characterController = nullptr;
    CapsuleCollider* _collider = nullptr;
    CheckRigidbody* _physicsObject = nullptr;
    std::unique_ptr<StateMachine<MyCharacter>> stateMachine;
    VirtualJoystick* _joystick = nullptr;
    Transform* _transform = nullptr;
    std::vector<SkinnedMeshRenderer*> _renderers;
    // The "_Color" override applied to every renderer of _renderers.
    Color _materialBlock{1.0f, 1.0f, 1.0f, 1.0f};
    AnimatorController* _animator = nullptr;
    MyPathfinder* _pathfinder = nullptr;
    Movement* _move = nullptr;
    MyDetect* _detect = nullptr;
    ::Inventory* _inventory = nullptr;
    int _coinCount = 0;
    Home* _home = nullptr;
    Transform* _homeTransform = nullptr;
    std::array<Transform*, 3> _outTransforms{};
    Transform* _victoryTransform = nullptr;
    Vector3 _startPosition{0.0f};
    Vector3 _startDir{0.0f, 0.0f, 1.0f};
    int _index = 0;
    bool _canAttack = false;
    bool _isVictory = false;
    bool _isResult = false;
    int _rank = -1;
    CheckAttack* _checkAttack = nullptr;
    GameObject* _regDoll = nullptr;
    IDText* _idText = nullptr;

    // From a set-up until the match starts the character stands on its home point: the state
    // left from the last match (a winner's walk, the walk home) does not run in the lobby.
    bool _waitsForMatch = false;

    // What RegistEvent listens to: the player's hit box and stick, and the movement's rest,
    // homecoming and result.
    struct Listening {
        Subscription hitBox;
        Subscription touch;
        Subscription stop;
        Subscription arriveHome;
        Subscription result;
    };
    Listening _listening;
};
