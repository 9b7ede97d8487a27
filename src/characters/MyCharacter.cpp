/*
 * Joins one character's companions to its state machine and carries it through a match. Init
 * places and tunes the character and leaves it waiting, so Excute only turns the name tag until
 * OnGameStart. During play Excute runs the state and then a bot's pathfinder, while trigger
 * contacts fill the stack and PutTheHome adds it to the home's totals. OnGameEnd sends the
 * character home, ArriveHome reports it there, and OnVictory or OnDefeat leads to the result.
 * UnInit and OnDestroy both end the listeners and forget the companions, and either may come
 * first.
 */
#include "characters/MyCharacter.h"

#include "characters/AnimatorController.h"
#include "characters/CheckAttack.h"
#include "characters/CheckRigidbody.h"
#include "characters/IDText.h"
#include "characters/Idle.h"
#include "characters/Move.h"
#include "core/DataManager.h"
#include "core/GameDataEditor.h"
#include "core/Yielders.h"
#include "navigation/Movement.h"
#include "navigation/MyDetect.h"
#include "navigation/MyPathfinder.h"
#include "navigation/VirtualJoystick.h"
#include "platform/log/Assert.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/tween/Tween.h"
#include "world/Home.h"
#include "world/Inventory.h"
#include "world/MaterialObject.h"
#include "world/ObjectPoolManager.h"

MyCharacter::MyCharacter() = default;
MyCharacter::~MyCharacter() = default;

// ---------------------------------------------------------------------------------------------
// Set-up and tear-down

void MyCharacter::Init(DataManager* dataManager, int index, Home* home, Transform* homeTransform,
                       const std::array<Transform*, 3>& outTransforms, Transform* victoryTransform, const Color& color,
                       ObjectPoolManager* objectPoolManager, SoundManager* /*soundManager*/, MatchEvents* matchEvents) {
    // These parts are used below without a test of their own. The name tag, the ragdoll object and
    // the stick are optional and are tested wherever they are used.
    HAULERS_ASSERT(_characterController && _physicsObject && _animator && _pathfinder && _move && _detect &&
                       _inventory && _checkAttack,
                   "MyCharacter needs its mover, ragdoll, animator driver, companions and hit box wired");
    _dataManager = dataManager;
    _objectPoolManager = objectPoolManager;
    _matchEvents = matchEvents;
    _index = index;

    // Read again at every Init, so changed tuning takes effect at the next set-up. Without a
    // tuning object the members keep the values they had.
    if (GameDataEditor* tuning = GameDataEditor::Instance()) {
        if (IsPlayer()) {
            _moveSpeed = tuning->PlayerMoveSpeed;
            _stunTime = tuning->PlayerStunTime;
            _invincibilityTime = tuning->PlayerInvincibilityTime;
            _attackCoolTime = tuning->PlayerAttackCoolTime;
        } else {
            _moveSpeed = tuning->AIMoveSpeed;
            _stunTime = tuning->AIStunTime;
            _invincibilityTime = tuning->AIInvincibilityTime;
            _attackCoolTime = tuning->AIAttackCoolTime;
        }
    }
    // Every wait of a stun or a strike is made now, not at the first one in the middle of play.
    const float waits[] = {StunBaseSeconds,
                           _stunTime,
                           _invincibilityTime,
                           _attackCoolTime + (IsPlayer() ? PlayerAttackCoolExtraSeconds : AIAttackCoolExtraSeconds),
                           AIAttack0Seconds,
                           AIAttack1Seconds,
                           PlayerAttack0WindupSeconds,
                           PlayerAttack1WindupSeconds,
                           PlayerHitWindowSeconds,
                           PlayerAttack0RecoverSeconds,
                           PlayerAttack1RecoverSeconds};
    for (float seconds : waits) Yielders::Get(seconds);

    _transform = transform();
    // Kept because OnGameStart puts the character back on this point, whatever moved it in
    // between.
    _startPosition = homeTransform->Position();
    _transform->SetPosition(_startPosition);
    _homeTransform = homeTransform;
    _outTransforms = outTransforms;
    _victoryTransform = victoryTransform;

    if (IsPlayer()) _joystick = VirtualJoystick::Instance();

    _pathfinder->Init(_transform);
    _detect->Init(this, _homeTransform, _outTransforms, _victoryTransform, _transform, _pathfinder);

    // A later Init keeps the machine and its current state.
    if (!stateMachine) stateMachine = std::make_unique<StateMachine<MyCharacter>>(this);

    // The unit vector from the home to the victory point: a home at (3, 0, 4) and a victory point
    // at the origin give (-0.6, 0, -0.8). It serves as the rotation at the start, the direction
    // InitDirEvent carries and the facing reported with the result.
    _startDir = Math::Normalized(_victoryTransform->Position() - _homeTransform->Position());
    // Stopping the earlier wait keeps two set-ups within one frame from raising InitDirEvent
    // twice.
    StopCoroutine("WaitInitDirEvent");
    StartCoroutine("WaitInitDirEvent", WaitInitDirEvent());

    if (_move) {
        // The model is taken to be the first child, so the order of the children in the scene
        // matters.
        Transform* model = _transform->ChildCount() > 0 ? _transform->GetChild(0) : nullptr;
        _move->Init(this, 0, _startDir, _moveSpeed, _transform, model, _pathfinder, _detect, _joystick,
                    _characterController);
    }

    _home = home;
    // The player's home starts every level ahead; the roster has just reset every home to 0.
    if (_home && _home->CharacterIndex() == 0) _home->SetMaterialNumber(PlayerHomeStartTotal);

    _animator->Init(this);
    _inventory->Init(this, _objectPoolManager);

    if (!IsPlayer()) _checkAttack->ActiveCollider(false);

    _materialBlock = color;
    for (SkinnedMeshRenderer* r : _renderers) {
        if (r) r->SetColor("_Color", _materialBlock);
    }

    _rank = -1;
    _coinCount = 0;

    // Prepares the body again after a missile hit: the limbs are held before the animator, which
    // OnCollisionEnter may have switched off, drives the bones once more.
    _physicsObject->Init();
    _animator->SetAnimatorEnabled(true);
    _characterController->SetEnabled(true);
    if (_idText) _idText->Init(_transform, ID);

    // While this is set Excute does not run the state machine, so no state would show the resting
    // pose; IdleEvent is raised by hand instead.
    _waitsForMatch = true;
    IdleEvent.Invoke();
    RegistEvent();
}

void MyCharacter::ActiveChracter(bool isActive) {
    if (_regDoll) _regDoll->SetActive(isActive);
    if (_idText) _idText->gameObject()->SetActive(isActive);
    gameObject()->SetActive(isActive);
}

void MyCharacter::SetId(const std::string& id) {
    ID = id;
    // The name may be set before Init, when _transform is still null, hence the fallback.
    // IDText::Init also makes the label invisible, so a rename hides the tag until its next Active
    // call.
    if (_idText) _idText->Init(_transform ? _transform : transform(), id);
}

void MyCharacter::RegistEvent() {
    // Init runs again at every return to the lobby: the handles are made anew, so each publisher
    // holds this character's listeners once and a result is reported once, not once per level.
    // The stick may have changed meanwhile (a stick made after the first set-up).
    if (IsPlayer()) {
        _listening.hitBox = _checkAttack->AttackEvent.Subscribe(this, &MyCharacter::OnHitBoxAttack);
        _listening.touch =
            _joystick ? _joystick->TouchInputEvent.Subscribe(this, &MyCharacter::ChangeAttack) : Subscription();
    }
    // The idle animation is what IdleEvent carries at this point: path-driven movement coming to
    // rest shows it too.
    _listening.stop = _move->Stop.Subscribe(this, &MyCharacter::OnMoveStop);
    _listening.arriveHome = _move->ArriveHome.Subscribe(this, &MyCharacter::ArriveHome);
    _listening.result = _move->ResultEvent.Subscribe(this, &MyCharacter::OnResult);
}

void MyCharacter::ReleaseEvent() { _listening = {}; }

void MyCharacter::UnInit() {
    // The listeners end first, so nothing a companion raises during its own UnInit comes back to
    // this character.
    ReleaseEvent();
    // The companions are gone already when this character went first (OnDestroy let go of them).
    if (_move) _move->UnInit();
    // The wired companions are given up here, and Init asserts on them, so the character has to be
    // wired again before another Init.
    _move = nullptr;
    if (_detect) _detect->UnInit();
    _detect = nullptr;
    if (_animator) _animator->UnInit();
    _animator = nullptr;
    if (_inventory) _inventory->UnInit();
    _inventory = nullptr;
    if (_idText) _idText->UnInit();
    _idText = nullptr;
    _transform = nullptr;
    _objectPoolManager = nullptr;
    _matchEvents = nullptr;
    _dataManager = nullptr;
}

void MyCharacter::OnDestroy() {
    // The companions go with this object: this character's listeners end, and nothing of its
    // companions is reached any more.
    ReleaseEvent();
    _move = nullptr;
    _detect = nullptr;
    _animator = nullptr;
    _inventory = nullptr;
    _idText = nullptr;
    _transform = nullptr;
    _objectPoolManager = nullptr;
    _matchEvents = nullptr;
    _dataManager = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Per frame

void MyCharacter::Excute() {
    if (_waitsForMatch) {
        if (_idText) _idText->Excute();
        return;
    }
    // The state runs before the pathfinder, so a target chosen in this frame is already set when
    // the path is stepped.
    if (stateMachine) stateMachine->Update();
    if (!IsPlayer()) {
        // Someone else picked the target up: it now rides on a stack.
        if (_detect && _detect->Target() && _detect->Target()->gameObject()->Layer() == Layers::NoMaterialObject) {
            // Without a target Move falls back to Idle, which then chooses something else;
            // otherwise the bot would follow the carrier of the material.
            _detect->SetTarget(nullptr);
        }
        if (_pathfinder) _pathfinder->Excute();
    } else if (IsGameEnd) {
        // The stick steers the player during play, so the path is needed only for the walks after
        // time-up.
        if (_pathfinder) _pathfinder->Excute();
    }
    if (_idText) _idText->Excute();
}

void MyCharacter::ChangeState(State<MyCharacter>* state) {
    if (stateMachine) stateMachine->ChangeState(state);
}

// ---------------------------------------------------------------------------------------------
// Contacts

void MyCharacter::OnTriggerEnter(Collider* other) {
    // Contacts count only between OnGameStart and OnGameEnd, and not during a stun, so a struck
    // character cannot fill its stack while it is down.
    if (IsGameEnd || !IsGameStart || _characterState == ::CharacterState::Stun) return;
    GameObject* touched = other->gameObject();
    const int layer = touched->Layer();

    if (layer == Layers::MaterialObject) {
        // Touching a material ends the bot's current errand, even if it was heading for something
        // else. Move then returns to Idle, which decides again with the new load.
        if (!IsPlayer() && _detect) _detect->SetTarget(nullptr);
        MaterialObject* material = touched->GetComponentInParent<MaterialObject>();
        if (material && _inventory) {
            _inventory->Put(material->Kind());
            // The event carries the number of materials on the stack, not the kind, so Put has to
            // come first.
            Pick.Invoke(_inventory->MaterialNumber());
            if (_matchEvents) _matchEvents->PickUpEvent.Invoke(PickUp{Slot(), material->Kind()});
        }
    }
    // Bots collect no coins and deliver from their Move state.
    if (!IsPlayer()) return;

    if (layer == Layers::Coin && _inventory) {
        _inventory->SetCoinNumber(_inventory->CoinNumber() + 1);
        PickCoin.Invoke(_inventory->CoinNumber());
        // Counted apart from the stack's coin number: SetCoinResult pays from this count, which
        // Init sets back to zero.
        ++_coinCount;
        if (_matchEvents) _matchEvents->PickUpEvent.Invoke(PickUp{Slot(), MaterialKind::Coin});
    }
    // The layer does not tell whose home it is, so the touched object is compared with this
    // character's own home target.
    if (layer == Layers::Home && _home && touched == _home->GetHomeTarget()) PutTheHome();
}

void MyCharacter::OnCollisionEnter(Collider* other) {
    // This happens for any collider, before the tests below; Init and OnVictory switch the
    // controller on again.
    _characterController->SetEnabled(false);
    // Winners are not thrown.
    if (_isVictory) return;
    if (other->gameObject()->Layer() == Layers::Missile) {
        // The limbs fly only if WaitOffKinematic has released them. The animator has to stop as
        // well, or it would keep writing its pose over the thrown bones.
        _physicsObject->ActivePhysics();
        if (_animator) _animator->SetAnimatorEnabled(false);
    }
}

// ---------------------------------------------------------------------------------------------
// Delivery and the match

void MyCharacter::PutTheHome() {
    // An empty stack ends here, so touching the home with nothing raises no event and earns the
    // player no bonus.
    if (!_inventory || !_home || _inventory->MaterialNumber() == 0) return;
    if (IsPlayer()) {
        // The bonus goes onto the stack before the totals are read, so the home and the delivery
        // both include it: 3 wood and 1 stone arrive as 4 and 2. The overall number and the kinds
        // are separate counters and are raised separately.
        _inventory->SetMaterialNumber(_inventory->MaterialNumber() + PlayerDeliveryBonus);
        _inventory->SetWoodNumber(_inventory->WoodNumber() + 1);
        _inventory->SetStoneNumber(_inventory->StoneNumber() + 1);
    }
    Delivery delivery;
    delivery.slot = Slot();
    _home->SetMaterialNumber(_home->MaterialNumber() + _inventory->MaterialNumber());
    for (int k = 0; k < BuildingMaterialKindCount; ++k) {
        const auto kind = static_cast<MaterialKind>(k);
        // The counts are copied before Empty is raised, since that event tells the listeners that
        // the stack is gone.
        delivery.counts[static_cast<size_t>(k)] = _inventory->KindNumber(kind);
        _home->SetKindNumber(kind, _home->KindNumber(kind) + _inventory->KindNumber(kind));
    }
    // Read after the addition, so the delivery reports the new total: 10 in the home and 4 on the
    // stack give 14.
    delivery.homeTotal = _home->MaterialNumber();
    Empty.Invoke(0);
    // The ranking is recomputed inside this call, as the stack empties.
    if (_matchEvents) _matchEvents->PutItem.Invoke(delivery);
}

// The slot is the number its home carries, so it is -1 as long as the character has no home.
int MyCharacter::Slot() const { return _home ? _home->CharacterIndex() : -1; }

void MyCharacter::RaiseStrike(Strike::Moment moment) {
    if (_matchEvents) _matchEvents->StrikeEvent.Invoke(Strike{Slot(), moment});
}

void MyCharacter::ArriveHome() {
    // Coming to rest during play (a bot between two targets) is not coming home: only the walk
    // home after time-up counts, or the finale would start before everybody is back.
    if (!IsGameEnd || IsGoalHome) return;
    GoalHome.Invoke();
    // Idle sends a bot back to Move after time-up until this flag is set. It also keeps a second
    // arrival from reporting the homecoming again.
    IsGoalHome = true;
    ChangeState(::Idle::instance());
}

void MyCharacter::OnGameStart() {
    _waitsForMatch = false;
    IsGameStart = true;
    _isVictory = false;
    IsGoVictoryZone = false;
    if (_transform) {
        // A tween still running on the transform would pull the character away from the start
        // point again.
        TweenManager::Kill(_transform);
        _transform->SetPosition(_startPosition);
    }
    if (_move) _move->SetRotation(_startDir);
    if (IsPlayer() && _joystick) _joystick->SetIsEnableTouch(true);
    _isResult = false;
    // Cleared before Idle gets its first frame: with the flag still set, Idle would go straight to
    // Move and the character would walk as if time were up.
    IsGameEnd = false;
    IsGoalHome = false;
    IsGoalDestination = false;
    CanDetect = true;
    _canAttack = true;
    if (stateMachine) stateMachine->SetCurrentState(::Idle::instance());
    if (_idText) _idText->Active(NameTagDelaySeconds);
}

void MyCharacter::OnGameEnd() {
    IsGameStart = false;
    if (IsPlayer() && _joystick) _joystick->SetIsEnableTouch(false);
    // Whatever is still carried is lost, not delivered.
    Empty.Invoke(0);
    if (_detect) {
        // A bot already heading home keeps its locked home target.
        _detect->Destination = _detect->Home;
        _detect->SetTarget(_detect->Destination);
    }
    CanDetect = false;
    // Has to be set before the change to Move, whose Enter reads it to raise ForceRun instead of
    // Run with the carried number.
    IsGameEnd = true;
    ChangeState(::Move::instance());
    if (_idText) _idText->InActive();
    // A wait left from an earlier call is stopped, so the limbs are released a full delay after
    // this time-up.
    StopCoroutine("WaitOffKinematic");
    StartCoroutine("WaitOffKinematic", WaitOffKinematic());
}

void MyCharacter::OnVictory() {
    // A collision may have switched the controller off since time-up, and the winner still has to
    // walk.
    _characterController->SetEnabled(true);
    IsGoVictoryZone = true;
    CanDetect = true;
    // The target comes before the change of state, because a bot that enters Move without one
    // drops back to Idle.
    if (_detect) _detect->SetTarget(_detect->VictoryTarget);
    ChangeState(::Move::instance());
    // Takes back the release made after time-up, so that ActivePhysics leaves the winner's limbs
    // held.
    _physicsObject->ActiveKinematic(true);
}

void MyCharacter::OnDefeat() { OnResult(false); }

// Reached in two ways: directly from OnDefeat, and through the mover's ResultEvent, which
// RegistEvent subscribes.
void MyCharacter::OnResult(bool isVictory) {
    _isResult = true;
    ResultEvent.Invoke(isVictory, _startDir);
}

void MyCharacter::SetCoinResult(int rank) {
    GameDataEditor* tuning = GameDataEditor::Instance();
    if (!tuning || !_dataManager) return;
    // Ranks count from 0. A rank outside 0 to 2, such as 3 or -1, earns no award, but the coins
    // picked up still count.
    int award = 0;
    if (rank == 0) award = tuning->CoinAward1;
    else if (rank == 1) award = tuning->CoinAward2;
    else if (rank == 2) award = tuning->CoinAward3;
    // The multiplier applies to the award as well: 12 coins, an award of 20 and a CoinNumber of 5
    // give (12 + 20) * 5 = 160.
    _dataManager->SetCoin((_coinCount + award) * tuning->CoinNumber);
}

Coroutine MyCharacter::WaitInitDirEvent() {
    // The frame's delay lets a listener that subscribes after Init, but still in the same frame,
    // receive the direction.
    co_await Yielders::NextFrame();
    InitDirEvent.Invoke(_startDir);
}

Coroutine MyCharacter::WaitOffKinematic() {
    // Until this delay is over the ragdoll is not released, so a missile that strikes earlier
    // leaves the limbs held.
    co_await Yielders::Get(OffKinematicDelaySeconds);
    _physicsObject->ActiveKinematic(false);
}
