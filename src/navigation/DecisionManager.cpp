#include "navigation/DecisionManager.h"

#include <algorithm>

#include "characters/CharacterManager.h"
#include "characters/MyCharacter.h"
#include "core/MatchEvents.h"
#include "platform/scene/GameObject.h"
#include "presentation/GameUIManager.h"
#include "world/Home.h"
#include "world/MaterialKindTable.h"

namespace {

// Room for every slot of the roster, so the orders never grow during a match.
constexpr size_t ReservedSlots = 8;

// Insertion sort: stable, and it needs no scratch memory, so a delivery allocates nothing.
template <class T, class Less>
void StableInsertionSort(std::vector<T>& items, Less less) {
    for (size_t i = 1; i < items.size(); ++i) {
        T item = items[i];
        size_t j = i;
        while (j > 0 && less(item, items[j - 1])) {
            items[j] = items[j - 1];
            --j;
        }
        items[j] = item;
    }
}

// Live order: the delivered total, then the lower roster position.
bool LiveBefore(const MyCharacter* a, const MyCharacter* b) {
    const Home* ha = a->MyHome();
    const Home* hb = b->MyHome();
    if (ha->MaterialNumber() != hb->MaterialNumber()) return ha->MaterialNumber() > hb->MaterialNumber();
    return ha->CharacterIndex() < hb->CharacterIndex();
}

// Final order: the total, then the more valuable kinds first, then the lower roster position.
bool FinalBefore(const Home* a, const Home* b) {
    if (a->MaterialNumber() != b->MaterialNumber()) return a->MaterialNumber() > b->MaterialNumber();
    // A tie on the totals goes to the home with more of the most valuable kind.
    for (MaterialKind kind : BuildingKindsByValue) {
        if (a->KindNumber(kind) != b->KindNumber(kind)) return a->KindNumber(kind) > b->KindNumber(kind);
    }
    return a->CharacterIndex() < b->CharacterIndex();
}

}  // namespace

DecisionManager::DecisionManager() { _rankHomeList.reserve(ReservedSlots); }

void DecisionManager::Init(MatchEvents* gameManager, GameUIManager* uiManager, CharacterManager* characterManager) {
    ReleaseEvent();
    _gameManager = gameManager;
    _gameUIManager = uiManager;
    _characterManager = characterManager;
    _homeList.clear();
    _characterList.clear();
    const auto& homes = _characterManager->Homes();
    const auto& characters = _characterManager->Characters();
    // Position by position, for as many positions as there are homes.
    for (size_t i = 0; i < homes.size(); ++i) {
        _homeList.push_back(homes[i]);
        _characterList.push_back(i < characters.size() ? characters[i] : nullptr);
    }
    const size_t slots = std::max(ReservedSlots, _characterList.size());
    _rank.clear();
    _prevRank.clear();
    _rank.reserve(slots);
    _prevRank.reserve(slots);
    _rankHomeList.reserve(slots);
    RegistEvent();
}

void DecisionManager::UnInit() {
    ReleaseEvent();
    _gameManager = nullptr;
    _gameUIManager = nullptr;
    _characterManager = nullptr;
}

void DecisionManager::RegistEvent() {
    if (!_gameManager) return;
    _subscriptions = {_gameManager->GameStartEvent.Subscribe(this, &DecisionManager::OnGameStart),
                      _gameManager->GameEndEvent.Subscribe(this, &DecisionManager::OnGameEnd),
                      _gameManager->PutItem.Subscribe(this, &DecisionManager::OnPutItem)};
}

void DecisionManager::ReleaseEvent() { _subscriptions = {}; }

bool DecisionManager::IsGoldStage() const { return _gameManager && _gameManager->isGoldStage; }

bool DecisionManager::IsInPlay(const MyCharacter* character) const {
    // The roster hides the slots that sit out a level; a slot that has never been given a home
    // has nothing to be ranked by.
    return character && character->gameObject()->ActiveSelf() && character->MyHome();
}

void DecisionManager::OnGameStart() {
    _rank.clear();
    _prevRank.clear();
    GameObject* rankUI = _gameUIManager ? _gameUIManager->RankUI() : nullptr;
    if (IsGoldStage()) {
        if (rankUI) rankUI->SetActive(false);
        return;
    }
    if (rankUI) rankUI->SetActive(true);
    CalculateRanking();
}

void DecisionManager::OnGameEnd() {}

void DecisionManager::OnPutItem(const Delivery& /*delivery*/) { CalculateRanking(); }

void DecisionManager::CalculateRanking() {
    _prevRank.assign(_rank.begin(), _rank.end());
    _rank.clear();
    for (MyCharacter* character : _characterList) {
        if (IsInPlay(character)) _rank.push_back(character);
    }
    StableInsertionSort(_rank, LiveBefore);
    if (_gameUIManager) _gameUIManager->Rank(_rank, _prevRank);
}

bool DecisionManager::Result() {
    SelectRanking();
    bool playerWins = false;
    const int places = static_cast<int>(_rankHomeList.size());
    const int winners = std::min(places, IsGoldStage() ? GoldStageWinningPlaces : WinningPlaces);
    MyCharacter* player = _characterList.empty() ? nullptr : _characterList[0];
    for (int r = 0; r < winners; ++r) {
        Home* home = _rankHomeList[static_cast<size_t>(r)];
        home->Complete();
        const int owner = home->CharacterIndex();
        if (owner >= 0 && owner < static_cast<int>(_characterList.size()) &&
            _characterList[static_cast<size_t>(owner)]) {
            _characterList[static_cast<size_t>(owner)]->SetIsVictory(true);
        }
        if (owner == 0 && player) {
            player->SetCoinResult(r);
            playerWins = true;
        }
    }
    // Below the winning places the player still keeps the coins it picked up.
    for (int r = winners; r < places; ++r) {
        if (_rankHomeList[static_cast<size_t>(r)]->CharacterIndex() == 0 && player) player->SetCoinResult(r);
    }
    ShowStanding();
    return playerWins;
}

void DecisionManager::ShowStanding() {
    if (!_gameUIManager) return;
    _standing.clear();
    for (Home* home : _rankHomeList) {
        GameUIManager::StandingEntry e;
        const int owner = home->CharacterIndex();
        if (owner >= 0 && owner < static_cast<int>(_characterList.size()) &&
            _characterList[static_cast<size_t>(owner)]) {
            e.id = _characterList[static_cast<size_t>(owner)]->ID;
        }
        if (_characterManager) e.color = _characterManager->SlotColor(owner);
        e.total = home->MaterialNumber();
        e.isPlayer = owner == 0;
        _standing.push_back(e);
    }
    _gameUIManager->FinalStanding(_standing);
}

void DecisionManager::SelectRanking() {
    _rankHomeList.clear();
    // Only the homes of the characters in play: a home left over from an earlier level must
    // neither take a winning place nor credit the player twice.
    for (MyCharacter* character : _characterList) {
        if (IsInPlay(character)) _rankHomeList.push_back(character->MyHome());
    }
    StableInsertionSort(_rankHomeList, FinalBefore);
}
