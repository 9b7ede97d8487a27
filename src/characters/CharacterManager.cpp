#include "characters/CharacterManager.h"

#include <algorithm>

#include "characters/MyCharacter.h"
#include "core/MatchEvents.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/InputField.h"
#include "world/Home.h"
#include "world/MissileManager.h"

namespace {

// Each home walks to a cell of the ring of eight field points and its two neighbours.
constexpr int OutDestinationTable[CharacterManager::HomeCount][CharacterManager::OutDestinationsPerHome] = {
    {0, 1, 3}, {0, 1, 2}, {1, 2, 4}, {0, 3, 5}, {2, 4, 7}, {3, 5, 6}, {5, 6, 7}, {4, 6, 7},
};

}  // namespace

void CharacterManager::Init(MatchEvents* gameManager, int characterNumber, ObjectPoolManager* objectPoolManager,
                            MissileManager* missile, SoundManager* soundManager, DataManager* dataManager,
                            UiInputField* inputField) {
    _gameManager = gameManager;
    _characterNumber = characterNumber;
    _objectPoolManager = objectPoolManager;
    _soundManager = soundManager;
    _dataManager = dataManager;
    _inputField = inputField;
    _playerId = "Player";
    if (!CheckSceneArrays()) return;
    SetCharacters(characterNumber, _playerId);
    _missileManager = missile;
    RegistEvent();
}

bool CharacterManager::CheckSceneArrays() const {
    // The scene builder fills these from the scene data; a short array is a broken build.
    auto complain = [](const char* field, size_t have, size_t want) {
        Log::Error(std::string("CharacterManager: ") + field + " holds " + std::to_string(have) +
                   " entries, expected " + std::to_string(want));
    };
    bool ok = true;
    const size_t slots = _characters.size();
    if (slots != SlotCount) complain("_characters", slots, SlotCount), ok = false;
    if (_homes.size() != HomeCount) complain("_homes", _homes.size(), HomeCount), ok = false;
    if (_homesTarget.size() != HomeCount) complain("_homesTarget", _homesTarget.size(), HomeCount), ok = false;
    if (_outDestinations.size() != HomeCount) {
        complain("_outDestinations", _outDestinations.size(), HomeCount), ok = false;
    }
    if (_victoryTarget.size() != HomeCount) complain("_victoryTarget", _victoryTarget.size(), HomeCount), ok = false;
    if (_chraracterColor.size() < slots) complain("_chraracterColor", _chraracterColor.size(), slots), ok = false;
    return ok;
}

void CharacterManager::SetCharacters(int number, const std::string& playerId) {
    _length = std::clamp(number, 0, static_cast<int>(_characters.size()));
    for (int i = 0; i < static_cast<int>(_characters.size()); ++i) {
        if (_characters[i]) _characters[i]->ActiveChracter(i < _length);
    }
    _index = GetRandomInt(_length, 0, _length);
    _playerId = playerId;
    SetId(playerId);
    _homeIndex = GetRandomInt(HomeCount, 0, HomeCount);

    // Homes first: the player's character then raises its fresh home's total.
    for (int c = 0; c < _length; ++c) _homes[_homeIndex[c]]->Init(_homeIndex[c], c);
    for (int i = _length; i < HomeCount; ++i) _homes[_homeIndex[i]]->OffIndicator();

    for (int j = 0; j < _length; ++j) {
        const int h = _homeIndex[j];
        _characters[j]->Init(_dataManager, _index[j], _homes[h], _homesTarget[h], GetOutDestinations(h),
                             _victoryTarget[h], _chraracterColor[j], _objectPoolManager, _soundManager, _gameManager);
        const int k = _index[j];
        _characters[k]->SetId(_idList[k]);
    }
    _playerTransform = _characters.empty() || !_characters[0] ? nullptr : _characters[0]->transform();
}

void CharacterManager::SetId(const std::string& /*playerId*/) {
    // The player's character is always "我"; the bots keep their slot's name.
    _idList.clear();
    _idList.push_back(PlayerName);
    for (const std::string& name : npcName) _idList.push_back(name);
}

std::vector<int> CharacterManager::GetRandomInt(int length, int min, int max) {
    // More places than values would never fill: take at most one of each value.
    length = std::clamp(length, 0, std::max(0, max - min));
    std::vector<int> result;
    result.reserve(static_cast<size_t>(length));
    for (int i = 0; i < length; ++i) {
        int value = Random::Range(min, max);
        while (std::find(result.begin(), result.end(), value) != result.end()) value = Random::Range(min, max);
        result.push_back(value);
    }
    return result;
}

std::array<Transform*, 3> CharacterManager::GetOutDestinations(int home) const {
    std::array<Transform*, 3> points{};
    if (home < 0 || home >= HomeCount) return points;
    for (int i = 0; i < OutDestinationsPerHome; ++i) {
        const size_t point = static_cast<size_t>(OutDestinationTable[home][i]);
        if (point < _outDestinations.size()) points[static_cast<size_t>(i)] = _outDestinations[point];
    }
    return points;
}

MyCharacter* CharacterManager::GetPlayer() const { return _characters.empty() ? nullptr : _characters[0]; }

Home* CharacterManager::HomeOf(int slot) const {
    if (slot < 0 || slot >= _length || static_cast<size_t>(slot) >= _homeIndex.size()) return nullptr;
    return _homes[_homeIndex[slot]];
}

// ---------------------------------------------------------------------------------------------
// Listeners

void CharacterManager::RegistEvent() {
    if (_gameManager) {
        _matchListening = {_gameManager->LobbyEvent.Subscribe(this, &CharacterManager::OnLobby),
                           _gameManager->GameStartEvent.Subscribe(this, &CharacterManager::OnGameStart),
                           _gameManager->GameEndEvent.Subscribe(this, &CharacterManager::OnGameEnd),
                           _gameManager->VictoryEvent.Subscribe(this, &CharacterManager::OnVictory)};
    }
    AddForwarders();
}

void CharacterManager::ReleaseEvent() {
    _matchListening = {};
    _goalHomeForwarders = {};
    _resultForwarder = {};
    _initDirForwarder = {};
}

void CharacterManager::AddForwarders() {
    // A character keeps its forwarder from the level it first played in: one each, however many
    // levels pass.
    for (int i = 0; i < _length; ++i) {
        Subscription& goalHome = _goalHomeForwarders[static_cast<size_t>(i)];
        if (!goalHome.Active())
            goalHome = _characters[i]->GoalHome.Subscribe(this, &CharacterManager::OnCharacterGoalHome);
    }
    if (_length == 0) return;
    MyCharacter* player = _characters[0];
    if (!_resultForwarder.Active())
        _resultForwarder = player->ResultEvent.Subscribe(this, &CharacterManager::OnPlayerResult);
    if (!_initDirForwarder.Active()) {
        _initDirForwarder = player->InitDirEvent.Subscribe(this, &CharacterManager::OnPlayerInitDir);
    }
}

void CharacterManager::OnCharacterGoalHome() { GoalHome.Invoke(); }
void CharacterManager::OnPlayerResult(bool isVictory, Vector3 dir) { ResultEvent.Invoke(isVictory, dir); }
void CharacterManager::OnPlayerInitDir(Vector3 dir) { InitDirEvent.Invoke(dir); }

// ---------------------------------------------------------------------------------------------
// Match events

void CharacterManager::OnLobby() {
    SetCharacters(_characterNumber, _playerId);
    // Characters that sat out the earlier levels get their forwarders now, once.
    AddForwarders();
}

void CharacterManager::OnGameStart() {
    for (int i = 0; i < _length; ++i) {
        _characters[i]->OnGameStart();
        _homes[_homeIndex[i]]->OnGameStart();
    }
    if (_missileManager) _missileManager->OnGameStart();
}

void CharacterManager::OnGameEnd() {
    for (int i = 0; i < _length; ++i) _characters[i]->OnGameEnd();
}

void CharacterManager::OnVictory() {
    // Losing bots get no call and stay where the homecoming left them.
    for (int i = 0; i < _length; ++i) {
        if (_characters[i]->IsVictory()) {
            _characters[i]->OnVictory();
        } else if (i == 0) {
            _characters[i]->OnDefeat();
        }
    }
}

void CharacterManager::Excute() {
    for (int i = 0; i < _length; ++i) {
        if (_characters[i]) _characters[i]->Excute();
    }
}

void CharacterManager::OnSetPlayerId() {
    if (_inputField) _playerId = _inputField->text();
    SetId(_playerId);
    for (int i = 0; i < _length; ++i) {
        const int k = _index[i];
        _characters[k]->SetId(_idList[k]);
    }
}

// ---------------------------------------------------------------------------------------------
// Tear-down

void CharacterManager::UnInit() {
    ReleaseEvent();
    // The match flow tears the roster down while the scene's objects are still there, also when
    // the scene itself goes (every object hears its tear-down before any is freed).
    for (int i = 0; i < _length; ++i) {
        _characters[i]->UnInit();
        _homes[_homeIndex[i]]->UnInit();
    }
    _dataManager = nullptr;
    _gameManager = nullptr;
    _missileManager = nullptr;
}

void CharacterManager::OnDestroy() {
    // The scene is going: the listeners end, and nothing else is reached.
    ReleaseEvent();
}
