/*
 * Turns the events of running matches into one MatchRecord each. After Attach has subscribed to
 * the match flow and the characters, the start button resets the record, "go" sets the clock and
 * the baselines, Step adds time per state and field samples after each frame, time-up takes the
 * results, and the return to the lobby files the record. Two flags gate this: _inMatch spans start
 * button to lobby, _playing only "go" to time-up. A finished record can print itself as a JSON
 * line or as a short sentence.
 */
#include "scenes/MatchRecorder.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "characters/CharacterManager.h"
#include "characters/MyCharacter.h"
#include "core/DataManager.h"
#include "core/GameManager.h"
#include "navigation/DecisionManager.h"
#include "navigation/MyDetect.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "scenes/AutoplayThumb.h"
#include "world/Home.h"
#include "world/Inventory.h"
#include "world/MaterialKindTable.h"
#include "world/MaterialObject.h"
#include "world/MissileManager.h"

namespace {

// Linear search for the home's position in the ranking. A home that is not ranked gets -1, which
// sorts it ahead of place 0 in TakeFinalOrder.
int PlaceOf(const std::vector<Home*>& order, const Home* home) {
    for (size_t i = 0; i < order.size(); ++i) {
        if (order[i] == home) return static_cast<int>(i);
    }
    return -1;
}

// Whole frames of 1/60 s: printed to the millisecond so the same run prints the same text.
double ToMillisecond(double seconds) {
    // Adding 0.5 before the cast cuts off the fraction rounds to the nearest millisecond for
    // values from zero up: 1/60 s is 16.67 ms, plus 0.5 is 17.17, cut to 17, so 0.017.
    return static_cast<double>(static_cast<long long>(seconds * 1000.0 + 0.5)) / 1000.0;
}

}  // namespace

std::string MatchRecord::ToJson() const {
    // ordered_json keeps the keys in the order they are added here; the plain json type would sort
    // them by name.
    nlohmann::ordered_json j;
    j["level"] = level;
    j["goldStage"] = goldStage;
    j["characters"] = characters;
    j["seed"] = seed;
    j["playSeconds"] = ToMillisecond(playSeconds);
    // Made an array explicitly, because a default value would print as null instead of [] when
    // there are no homes.
    nlohmann::ordered_json homesJson = nlohmann::ordered_json::array();
    for (const HomeRecord& h : homes) {
        nlohmann::ordered_json hj;
        hj["home"] = h.home;
        hj["slot"] = h.slot;
        hj["name"] = h.name;
        hj["place"] = h.place;
        hj["total"] = h.total;
        // The count at index k belongs to the kind at index k of MaterialKinds, so that table must
        // be at least as long as kinds, and its report names must differ or one count would
        // overwrite another.
        for (size_t k = 0; k < h.kinds.size(); ++k) hj[std::string(MaterialKinds[k].reportName)] = h.kinds[k];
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
    j["match"] = match;
    j["matchSeed"] = matchSeed;
    j["fieldPieces"] = fieldPieces;
    j["piecesLeft"] = piecesLeft;
    nlohmann::ordered_json slotsJson = nlohmann::ordered_json::array();
    for (const SlotRecord& r : slots) {
        nlohmann::ordered_json sj;
        sj["slot"] = r.slot;
        sj["pickups"] = r.pickups;
        sj["deliveries"] = r.deliveries;
        sj["items"] = r.items;
        sj["strikes"] = r.strikes;
        sj["stuns"] = r.stuns;
        nlohmann::ordered_json seconds;
        // Name and time are paired by index alone, so the SlotState enum and SlotStateNames must
        // change together.
        for (size_t i = 0; i < SlotStateNames.size(); ++i) seconds[SlotStateNames[i]] = ToMillisecond(r.seconds[i]);
        sj["seconds"] = seconds;
        slotsJson.push_back(sj);
    }
    j["slots"] = slotsJson;
    // Without an indent argument dump() writes no line breaks, and it escapes those inside names,
    // so a record stays on one line. By default it throws on a name that is not valid UTF-8.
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
    // Only numbers and fixed words go through the buffer; the names, whose length is not bounded,
    // are appended afterwards as a string. Places count from 0 in the record and from 1 here, so a
    // playerPlace of -1 prints as 0.
    std::snprintf(buf, sizeof buf, "level %d %s: player place %d of %d, %s, coins +%d; winners: ", level,
                  goldStage ? "gold stage" : "ordinary", playerPlace + 1, static_cast<int>(homes.size()),
                  victory ? "victory" : "defeat", coins);
    return buf + (names.empty() ? std::string("none") : names);
}

// The subscriptions hold pointers to this object and to its slot watches, so they must end before
// it does.
MatchRecorder::~MatchRecorder() { Detach(); }

// Looks up the five managers before subscribing to anything, so a false return leaves no callbacks
// behind. _watched and _subscriptions are only appended to, so call Detach before attaching again.
bool MatchRecorder::Attach() {
    _game = GameManager::Instance();
    _roster = CharacterManager::Instance();
    _decision = DecisionManager::Instance();
    _data = DataManager::Instance();
    _missiles = MissileManager::Instance();
    if (!_game || !_roster || !_decision || !_data || !_missiles) return false;
    _subscriptions.push_back(_game->GameStartButtonEvent.Subscribe(this, &MatchRecorder::OnStartButton));
    _subscriptions.push_back(_game->GameStartEvent.Subscribe(this, &MatchRecorder::OnGameStart));
    _subscriptions.push_back(_game->GameEndEvent.Subscribe(this, &MatchRecorder::OnGameEnd));
    _subscriptions.push_back(_game->VictoryEvent.Subscribe(this, &MatchRecorder::OnVictory));
    _subscriptions.push_back(_game->LobbyEvent.Subscribe(this, &MatchRecorder::OnLobby));
    _subscriptions.push_back(_game->PutItem.Subscribe(this, &MatchRecorder::OnPutItem));
    _slotWatches.clear();
    // The subscriptions below keep the addresses of these elements. Growing past the reserved room
    // would move them and leave the callbacks with dangling pointers; the roster size is enough,
    // since each character adds at most one.
    _slotWatches.reserve(_roster->Characters().size());
    for (MyCharacter* c : _roster->Characters()) {
        if (!c) continue;
        // The slot number equals the index that c gets in _watched at the end of this loop body,
        // as null entries are skipped in both.
        SlotWatch& w = _slotWatches.emplace_back(SlotWatch{this, static_cast<int>(_watched.size())});
        _subscriptions.push_back(c->Pick.Subscribe(&w, &SlotWatch::OnPick));
        _subscriptions.push_back(c->PickCoin.Subscribe(&w, &SlotWatch::OnPick));
        _subscriptions.push_back(c->AttackEvent.Subscribe(&w, &SlotWatch::OnAttack));
        _subscriptions.push_back(c->StunEvent.Subscribe(&w, &SlotWatch::OnStun));
        // The same events a second time, now for the match totals, which do not depend on a slot
        // being in play.
        _subscriptions.push_back(c->Pick.Subscribe(this, &MatchRecorder::OnPick));
        _subscriptions.push_back(c->PickCoin.Subscribe(this, &MatchRecorder::OnPickCoin));
        _subscriptions.push_back(c->AttackEvent.Subscribe(this, &MatchRecorder::OnAttack));
        _subscriptions.push_back(c->StunEvent.Subscribe(this, &MatchRecorder::OnStun));
        _watched.push_back(c);
    }
    return true;
}

void MatchRecorder::Detach() {
    // A scene already gone at exit has detached the handles of its callbacks itself.
    _subscriptions.clear();
    // Only after the subscriptions are gone, because they point into _slotWatches.
    _watched.clear();
    _slotWatches.clear();
    // Step tests this pointer, so a call after Detach does nothing. _finished is kept and can
    // still be read.
    _game = nullptr;
}

void MatchRecorder::OnStartButton() {
    // Cleared in place: the lists keep their room, so time-up fills them without allocating.
    std::vector<HomeRecord> homes = std::move(_current.homes);
    std::vector<int> winners = std::move(_current.winners);
    std::vector<int> field = std::move(_current.fieldPieces);
    std::vector<SlotRecord> slots = std::move(_current.slots);
    homes.clear();
    winners.clear();
    field.clear();
    slots.clear();
    _current = MatchRecord{};
    _current.homes = std::move(homes);
    _current.winners = std::move(winners);
    _current.fieldPieces = std::move(field);
    _current.slots = std::move(slots);
    _current.homes.reserve(8);
    _current.winners.reserve(8);
    _current.fieldPieces.reserve(FieldSampleSeconds.size());
    _current.match = _match;
    _current.matchSeed = _matchSeed;
    // The smaller of the two numbers, because OnGameStart, OnGameEnd and Step use a slot record's
    // index on _watched without checking it again. With 8 characters in play but 6 watched, 6
    // records are made.
    int inPlay = std::min(_game->CharacterNumber(), static_cast<int>(_watched.size()));
    for (int slot = 0; slot < inPlay; ++slot) _current.slots.push_back(SlotRecord{slot});
    _playing = false;
    _fieldNext = 0;
    _current.level = _data->GetLevel();  // the saved level is the one being played
    _current.goldStage = _game->isGoldStage;
    _current.characters = _game->CharacterNumber();
    _current.seed = _seed;
    // The baseline for OnLobby: a total of 250 here and 310 in the lobby is recorded as 60 coins.
    _coinsAtStart = _data->GetCoin();
    // Events count from here on, even before "go"; the time per state and the field counts wait
    // for OnGameStart.
    _inMatch = true;
}

void MatchRecorder::OnGameStart() {
    _startTime = Time::ElapsedPrecise();
    // What each home holds at "go" is not the character's gain: 5 now and 17 at time-up gives 12
    // items.
    _homeAtGo.assign(_current.slots.size(), 0);
    for (size_t i = 0; i < _current.slots.size(); ++i) {
        if (Home* home = _watched[i]->MyHome()) _homeAtGo[i] = home->MaterialNumber();
    }
    // Stays false if no start button came first, since the slot records would then belong to an
    // earlier match.
    _playing = _inMatch;
    _fieldNext = 0;
    if (_playing) {
        // The mark at 0 s is counted right here, so Step begins with index 1, the mark at 20 s.
        _current.fieldPieces.push_back(PiecesOnField());
        _fieldNext = 1;
    }
}

void MatchRecorder::OnGameEnd() {
    _current.playSeconds = Time::ElapsedPrecise() - _startTime;
    if (_playing) {
        // Time-up falls on the last mark of a full-length match.
        int left = PiecesOnField();
        // Fills in marks that Step did not get to. The half second of tolerance lets a match of
        // 59.9 s still fill the 60 s mark, while one that ends at 35 s gets nothing for 40 s, as
        // 40 is above 35.5.
        for (; _fieldNext < FieldSampleSeconds.size() && FieldSampleSeconds[_fieldNext] <= _current.playSeconds + 0.5;
             ++_fieldNext) {
            _current.fieldPieces.push_back(left);
        }
        _current.piecesLeft = left;
        for (size_t i = 0; i < _current.slots.size(); ++i) {
            if (Home* home = _watched[i]->MyHome()) _current.slots[i].items = home->MaterialNumber() - _homeAtGo[i];
        }
    }
    // Stops Step from adding time; the event counts go on until OnLobby.
    _playing = false;
    TakeFinalOrder();
}

void MatchRecorder::Step() {
    if (!_playing || !_game) return;
    const double dt = Time::DeltaTime();
    for (size_t i = 0; i < _current.slots.size(); ++i) {
        // The whole frame goes to the state found now, so a slot's eight times add up to the frame
        // time that Step has seen.
        SlotState state = StateOf(_watched[i], static_cast<int>(i));
        _current.slots[i].seconds[static_cast<size_t>(state)] += dt;
    }
    double elapsed = Time::ElapsedPrecise() - _startTime;
    // Takes at most one mark per call. Should one long frame pass two, the next call takes the
    // second.
    if (_fieldNext < FieldSampleSeconds.size() && elapsed >= FieldSampleSeconds[_fieldNext]) {
        _current.fieldPieces.push_back(PiecesOnField());
        ++_fieldNext;
    }
}

// Attack and Stun decide at once, and any state other than Move is idle time. A moving character
// is classed by where it is heading: by the thumb's goal for slot 0 when a thumb is set, otherwise
// by the target of its detection.
SlotState MatchRecorder::StateOf(const MyCharacter* c, int slot) const {
    switch (c->GetState()) {
        case CharacterState::Attack: return SlotState::Attacking;
        case CharacterState::Stun: return SlotState::Stunned;
        case CharacterState::Move: break;
        default: return SlotState::Idle;
    }
    const int carried = c->Inventory() ? c->Inventory()->MaterialNumber() : 0;
    // One carried piece is enough to count as loaded; a character without an inventory counts as
    // empty.
    const SlotState home = carried > 0 ? SlotState::HomeLoaded : SlotState::HomeEmpty;
    // The player goes where the thumb steers it.
    if (slot == 0 && _thumb) {
        switch (_thumb->CurrentGoal()) {
            case AutoplayThumb::Goal::Bot: return SlotState::Chasing;
            case AutoplayThumb::Goal::Home: return home;
            case AutoplayThumb::Goal::Piece: return SlotState::ToPiece;
            case AutoplayThumb::Goal::None: return SlotState::ToPoint;
        }
    }
    const MyDetect* detect = c->Detect();
    const Transform* target = detect ? detect->Target() : nullptr;
    if (!target) return SlotState::ToPoint;
    const int layer = target->gameObject()->Layer();
    if (layer == Layers::Character || layer == Layers::StunCharacter) return SlotState::Chasing;
    if (target == detect->Home) return home;
    for (const Transform* point : detect->OutDestinations) {
        if (target == point) return SlotState::ToPoint;
    }
    // Whatever passed the tests above counts as a piece, so a new kind of target needs its own
    // test before this line.
    return SlotState::ToPiece;
}

// Walks all objects of the active scene, which is why it is called at marks and at time-up and not
// on every frame. Inactive pieces are left out, and without an active scene the result is 0.
int MatchRecorder::PiecesOnField() const {
    int n = 0;
    if (Scene* scene = SceneManager::ActiveScene()) {
        for (const auto& obj : scene->Objects()) {
            if (obj->ActiveInHierarchy() && obj->GetComponent<MaterialObject>()) ++n;
        }
    }
    return n;
}

// The guard shared by the per-slot handlers: null outside a match or for a slot that is not in
// play. The pointer leads into _current.slots, which OnStartButton rebuilds, so use it at once and
// do not store it.
SlotRecord* MatchRecorder::Slot(int slot) {
    if (!_inMatch || slot < 0 || static_cast<size_t>(slot) >= _current.slots.size()) return nullptr;
    return &_current.slots[static_cast<size_t>(slot)];
}

// Serves both Pick and PickCoin. The number passed along is ignored: one event is one pick-up.
void MatchRecorder::SlotWatch::OnPick(int) {
    if (SlotRecord* r = owner->Slot(slot)) ++r->pickups;
}
void MatchRecorder::SlotWatch::OnAttack() {
    if (SlotRecord* r = owner->Slot(slot)) ++r->strikes;
}
void MatchRecorder::SlotWatch::OnStun() {
    if (SlotRecord* r = owner->Slot(slot)) ++r->stuns;
}

void MatchRecorder::TakeFinalOrder() {
    // The ranking has decided the winners just before time-up is announced.
    const std::vector<Home*>& order = _decision->RankHomeList();
    const std::vector<MyCharacter*>& slots = _roster->Characters();
    int inPlay = _roster->CharacterNumber() < static_cast<int>(slots.size()) ? _roster->CharacterNumber()
                                                                             : static_cast<int>(slots.size());
    // Emptied first, so that a second time-up in the same match replaces the lists instead of
    // adding to them.
    _current.homes.clear();
    _current.winners.clear();
    for (int slot = 0; slot < inPlay; ++slot) {
        MyCharacter* c = slots[static_cast<size_t>(slot)];
        Home* home = c->MyHome();
        // A character without a home appears in neither homes nor winners; if it is slot 0,
        // playerPlace stays -1.
        if (!home) continue;
        HomeRecord h;
        h.home = home->Index();
        h.slot = slot;
        h.name = c->ID;
        h.total = home->MaterialNumber();
        h.kinds = home->KindNumbers();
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
    // winners holds only slots, so each comparison looks their places up in homes, where every
    // winner was entered in the loop above. Slots 1 and 4 with places 2 and 0 end up as 4, 1.
    std::sort(_current.winners.begin(), _current.winners.end(), [this](int a, int b) {
        int pa = 0, pb = 0;
        for (const HomeRecord& h : _current.homes) {
            if (h.slot == a) pa = h.place;
            if (h.slot == b) pb = h.place;
        }
        return pa < pb;
    });
}

// A single reading taken at this event, not a count kept here, so it stays 0 for a match without
// the event.
void MatchRecorder::OnVictory() { _current.missiles = _missiles->Length(); }

void MatchRecorder::OnLobby() {
    // A lobby event without a match, or a second one in a row, must not file the same record
    // again.
    if (!_inMatch) return;
    _current.coins = _data->GetCoin() - _coinsAtStart;
    // Copied, not moved: Current() stays readable and the lists keep their room for the next
    // match.
    _finished.push_back(_current);
    _inMatch = false;
}

void MatchRecorder::OnPick(int) {
    if (_inMatch) ++_current.pickups;
}
void MatchRecorder::OnPickCoin(int) {
    if (_inMatch) ++_current.pickups;
}
void MatchRecorder::OnPutItem(const Delivery& delivery) {
    // The match total below also counts deliveries from slots without a record, so it can exceed
    // the sum over the slots.
    if (SlotRecord* r = Slot(delivery.slot)) ++r->deliveries;
    if (_inMatch) ++_current.deliveries;
}
void MatchRecorder::OnAttack() {
    if (_inMatch) ++_current.strikes;
}
void MatchRecorder::OnStun() {
    if (_inMatch) ++_current.stuns;
}
