/*
 * Drops the child missiles of one parent in random order, one interval apart. Launch starts all
 * the falls at once as delayed tweens, while the Bomb sequence walks the same order in
 * _selectIndex and starts each missile's own countdown. The two run on separate clocks, so their
 * timings must be changed together. SetMissile puts everything back to rest and has to run before
 * the next Launch.
 */
#include "world/MissileManager.h"

#include "core/GameDataEditor.h"
#include "core/Yielders.h"
#include "platform/log/Assert.h"
#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "world/Missile.h"

namespace {
// The first missile's explosion is timed a little later than the others, with the wait after it
// lengthened by as much, so every explosion comes just before its missile lands.
constexpr float FirstMissileExtraSeconds = 0.1f;
}  // namespace

void MissileManager::Init(SoundManager* soundManager) {
    HAULERS_ASSERT(_misileParents, "MissileManager needs the missiles' parent wired");
    _soundManager = soundManager;
    _length = _misileParents->ChildCount();
    _misiles.assign(static_cast<size_t>(_length), nullptr);
    _misileTransform.assign(static_cast<size_t>(_length), nullptr);
    for (int i = 0; i < _length; ++i) {
        Transform* child = _misileParents->GetChild(i);
        // A child without a Missile keeps a null entry, so both lists share one index; it still
        // falls, to height 0, but never explodes.
        _misiles[static_cast<size_t>(i)] = child->gameObject()->GetComponent<Missile>();
        _misileTransform[static_cast<size_t>(i)] = child;
    }
    _selectIndex.reserve(static_cast<size_t>(_length));
    ReadTiming();
    SetMissile();
}

void MissileManager::ReadTiming() {
    if (GameDataEditor* data = GameDataEditor::Instance()) {
        _time = data->MissileTime;
        _intervalTime = data->MissileIntervalTime;
    }
}

void MissileManager::OnGameStart() {
    // A level may be tuned apart from the one before it.
    ReadTiming();
    SetMissile();
}

void MissileManager::SetMissile() {
    StopCoroutine("Bomb");
    for (int i = 0; i < _length; ++i) {
        Transform* t = _misileTransform[static_cast<size_t>(i)];
        // The fall must end before the height is reset, or it would go on moving the missile.
        TweenManager::Kill(t);
        Vector3 p = t->LocalPosition();
        t->SetLocalPosition(Vector3(p.x, 0.0f, p.z));
        t->gameObject()->SetActive(false);
        if (Missile* m = _misiles[static_cast<size_t>(i)]) m->Init(_soundManager);
    }
}

int MissileManager::Launch() {
    for (Transform* t : _misileTransform) t->gameObject()->SetActive(true);
    // As many draws as there are values, so each missile comes up exactly once.
    GetRandomInt(_length, 0, _length);
    for (int k = 0; k < _length; ++k) {
        int i = _selectIndex[static_cast<size_t>(k)];
        Transform* t = _misileTransform[static_cast<size_t>(i)];
        float goal = _misiles[static_cast<size_t>(i)] ? _misiles[static_cast<size_t>(i)]->GoalPositionY : 0.0f;
        TweenManager::LocalMoveY(t, goal, _time)
            ->SetEase(Ease::InCubic)
            ->SetDelay(_intervalTime * static_cast<float>(k));
    }
    // Bomb reads _selectIndex throughout the salvo, so the order must not be drawn again until it
    // ends.
    StartCoroutine("Bomb", Bomb());
    return _length;
}

Coroutine MissileManager::Bomb() {
    // An empty salvo has nothing to time.
    if (_length == 0) co_return;
    if (Missile* first = _misiles[static_cast<size_t>(_selectIndex[0])]) first->Bomb(_time + FirstMissileExtraSeconds);
    // With a fall of 1 second and an interval of 0.5, the second countdown starts at 0.6 and its
    // blast shows at 1.45, just before the landing at 1.5. The first shows at 0.95 and lands at
    // 1.0.
    co_await Yielders::Get(_intervalTime + FirstMissileExtraSeconds);
    for (int k = 1; k < _length; ++k) {
        if (Missile* m = _misiles[static_cast<size_t>(_selectIndex[static_cast<size_t>(k)])]) m->Bomb(_time);
        co_await Yielders::Get(_intervalTime);
    }
}

std::vector<int>& MissileManager::GetRandomInt(int length, int min, int max) {
    _selectIndex.clear();
    // More slots than distinct values would never fill.
    if (length > max - min) length = max - min;
    for (int i = 0; i < length; ++i) {
        int value;
        bool taken;
        // Draws again until the value is one not yet listed.
        do {
            value = Random::Range(min, max);
            taken = false;
            for (int j = 0; j < i; ++j) taken = taken || _selectIndex[static_cast<size_t>(j)] == value;
        } while (taken);
        _selectIndex.push_back(value);
    }
    return _selectIndex;
}

void MissileManager::UnInit() {
    _soundManager = nullptr;
    _misiles.clear();
    _misileTransform.clear();
    // A Bomb still waiting sees the zero length when it resumes and ends before touching the
    // emptied list.
    _length = 0;
}
