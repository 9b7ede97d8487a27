#include "scenes/MatchRecorder.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "characters/CharacterManager.h"
#include "characters/MyCharacter.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "navigation/DecisionManager.h"
#include "platform/time/Time.h"
#include "world/Home.h"
#include "world/MissileManager.h"

namespace {

int PlaceOf(const std::vector<Home*>& order, const Home* home) {
    for (size_t i = 0; i < order.size(); ++i) {
        if (order[i] == home) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

std::string MatchRecord::ToJson() const {
    nlohmann::ordered_json j;
    j["level"] = level;
    j["goldStage"] = goldStage;
    j["characters"] = characters;
    j["seed"] = seed;
    // Whole frames of 1/60 s: printed to the millisecond so the same run prints the same text.
    j["playSeconds"] = static_cast<double>(static_cast<long long>(playSeconds * 1000.0 + 0.5)) / 1000.0;
    nlohmann::ordered_json homesJson = nlohmann::ordered_json::array();
    for (const HomeRecord& h : homes) {
        nlohmann::ordered_json hj;
        hj["home"] = h.home;
        hj["slot"] = h.slot;
        hj["name"] = h.name;
        hj["place"] = h.place;
        hj["total"] = h.total;
        hj["wood"] = h.kinds[0];
        hj["stone"] = h.kinds[1];
        hj["iron"] = h.kinds[2];
        hj["gold"] = h.kinds[3];
        homesJson.push_back(hj);
    }
    j["homes"] = homesJson;
    nlohmann::ordered_json w = nlohmann::ordered_json::array();
    for (int slot : winners) w.push_back(slot);
    j["winners"] = w;
    j["playerPlace"] = playerPlace;
    j["victory"] = victory;
    j["coins"] = coins;
    j["pickups"] = pickups;
    j["deliveries"] = deliveries;
    j["strikes"] = strikes;
    j["stuns"] = stuns;
    j["missiles"] = missiles;
    return j.dump();
}

std::string MatchRecord::Summary() const {
    std::string names;
    for (int slot : winners) {
        for (const HomeRecord& h : homes) {
            if (h.slot == slot) names += (names.empty() ? "" : ", ") + h.name;
        }
    }
    char buf[160];
    std::snprintf(buf, sizeof buf, "level %d %s: player place %d of %d, %s, coins +%d; winners: ", level,
                  goldStage ? "gold stage" : "ordinary", playerPlace + 1, static_cast<int>(homes.size()),
                  victory ? "victory" : "defeat", coins);
    return buf + (names.empty() ? std::string("none") : names);
}

MatchRecorder::~MatchRecorder() { Detach(); }

bool MatchRecorder::Attach() {
    _game = GameManager::Instance();
    _roster = CharacterManager::Instance();
    _decision = DecisionManager::Instance();
    _data = DataManager::Instance();
    _missiles = MissileManager::Instance();
    if (!_game || !_roster || !_decision || !_data || !_missiles) return false;
    _game->GameStartButtonEvent.Add(this, &MatchRecorder::OnStartButton);
    _game->GameStartEvent.Add(this, &MatchRecorder::OnGameStart);
    _game->GameEndEvent.Add(this, &MatchRecorder::OnGameEnd);
    _game->VictoryEvent.Add(this, &MatchRecorder::OnVictory);
    _game->LobbyEvent.Add(this, &MatchRecorder::OnLobby);
    _roster->ResultEvent.Add(this, &MatchRecorder::OnResult);
    for (MyCharacter* c : _roster->Characters()) {
        if (!c) continue;
        c->Pick.Add(this, &MatchRecorder::OnPick);
        c->PickCoin.Add(this, &MatchRecorder::OnPickCoin);
        c->PutItem.Add(this, &MatchRecorder::OnPutItem);
        c->AttackEvent.Add(this, &MatchRecorder::OnAttack);
        c->StunEvent.Add(this, &MatchRecorder::OnStun);
        _watched.push_back(c);
    }
    return true;
}

void MatchRecorder::Detach() {
    if (!_game) return;
    // The scene may already be gone at exit; only unsubscribe from what is still alive.
    if (GameManager::Instance() == _game) {
        _game->GameStartButtonEvent.Remove(this, &MatchRecorder::OnStartButton);
        _game->GameStartEvent.Remove(this, &MatchRecorder::OnGameStart);
        _game->GameEndEvent.Remove(this, &MatchRecorder::OnGameEnd);
        _game->VictoryEvent.Remove(this, &MatchRecorder::OnVictory);
        _game->LobbyEvent.Remove(this, &MatchRecorder::OnLobby);
        _roster->ResultEvent.Remove(this, &MatchRecorder::OnResult);
        for (MyCharacter* c : _watched) {
            c->Pick.Remove(this, &MatchRecorder::OnPick);
            c->PickCoin.Remove(this, &MatchRecorder::OnPickCoin);
            c->PutItem.Remove(this, &MatchRecorder::OnPutItem);
            c->AttackEvent.Remove(this, &MatchRecorder::OnAttack);
            c->StunEvent.Remove(this, &MatchRecorder::OnStun);
        }
    }
    _watched.clear();
    _game = nullptr;
}

void MatchRecorder::OnStartButton() {
    // Cleared in place: the lists keep their room, so time-up fills them without allocating.
    std::vector<HomeRecord> homes = std::move(_current.homes);
    std::vector<int> winners = std::move(_current.winners);
    homes.clear();
    winners.clear();
    _current = MatchRecord{};
    _current.homes = std::move(homes);
    _current.winners = std::move(winners);
    _current.homes.reserve(8);
    _current.winners.reserve(8);
    _current.level = _data->GetLevel();  // the saved level is the one being played
    _current.goldStage = _game->isGoldStage;
    _current.characters = _game->CharacterNumber();
    _current.seed = _seed;
    _coinsAtStart = _data->GetCoin();
    _inMatch = true;
    _playerResult = false;
}

void MatchRecorder::OnGameStart() { _startTime = Time::ElapsedPrecise(); }

void MatchRecorder::OnGameEnd() {
    _current.playSeconds = Time::ElapsedPrecise() - _startTime;
    TakeFinalOrder();
}

void MatchRecorder::TakeFinalOrder() {
    // The ranking has decided the winners just before time-up is announced.
    const std::vector<Home*>& order = _decision->RankHomeList();
    const std::vector<MyCharacter*>& slots = _roster->Characters();
    int inPlay = _roster->CharacterNumber() < static_cast<int>(slots.size()) ? _roster->CharacterNumber()
                                                                             : static_cast<int>(slots.size());
    _current.homes.clear();
    _current.winners.clear();
    for (int slot = 0; slot < inPlay; ++slot) {
        MyCharacter* c = slots[static_cast<size_t>(slot)];
        Home* home = c->MyHome();
        if (!home) continue;
        HomeRecord h;
        h.home = home->Index();
        h.slot = slot;
        h.name = c->ID;
        h.total = home->MaterialNumber();
        h.kinds = {home->WoodNumber(), home->StoneNumber(), home->IronNumber(), home->GoldNumber()};
        h.place = PlaceOf(order, home);
        _current.homes.push_back(h);
        if (c->IsVictory()) _current.winners.push_back(slot);
        if (slot == 0) {
            _current.playerPlace = h.place;
            _current.victory = c->IsVictory();
        }
    }
    std::sort(_current.homes.begin(), _current.homes.end(),
              [](const HomeRecord& a, const HomeRecord& b) { return a.place < b.place; });
    std::sort(_current.winners.begin(), _current.winners.end(), [this](int a, int b) {
        int pa = 0, pb = 0;
        for (const HomeRecord& h : _current.homes) {
            if (h.slot == a) pa = h.place;
            if (h.slot == b) pb = h.place;
        }
        return pa < pb;
    });
}

void MatchRecorder::OnVictory() { _current.missiles = _missiles->Length(); }

void MatchRecorder::OnResult(bool, Vector3) { _playerResult = true; }

void MatchRecorder::OnLobby() {
    if (!_inMatch) return;
    _current.coins = _data->GetCoin() - _coinsAtStart;
    _finished.push_back(_current);
    _inMatch = false;
}

void MatchRecorder::OnPick(int) { if (_inMatch) ++_current.pickups; }
void MatchRecorder::OnPickCoin(int) { if (_inMatch) ++_current.pickups; }
void MatchRecorder::OnPutItem() { if (_inMatch) ++_current.deliveries; }
void MatchRecorder::OnAttack() { if (_inMatch) ++_current.strikes; }
void MatchRecorder::OnStun() { if (_inMatch) ++_current.stuns; }
