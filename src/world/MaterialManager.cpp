/*
 * Keeps a list of the live pieces and a list of the floor points drawn for them, while the pieces
 * themselves come from the object pools and go back to them. The start button lays out the
 * sections through SetMaterials and then starts the timed loops; these loops and a struck
 * character's drops draw a point, record it and call PlacePiece. A touched piece comes back
 * through PushToPool, which takes it and its point off the lists. Time-up ends the loops and
 * switches contacts off, but the pieces stay listed until PushAll. Init must come first, since it
 * supplies the pools and subscribes to the match events.
 */
#include "world/MaterialManager.h"

#include <algorithm>

#include "core/GameDataEditor.h"
#include "core/MatchEvents.h"
#include "core/Yielders.h"
#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"
#include "world/MaterialObject.h"
#include "world/ObjectPoolManager.h"

namespace {
// Room for a long match's worth of pieces on the field, so respawns and drops never grow a list.
constexpr size_t FieldCapacity = 1024;
constexpr float ItemSetEffectHeight = 0.7f;
constexpr float MaxPieceTurnDegrees = 180.0f;
// Squared, so no root is needed: points closer than 0.00001 units count as one. Drawn points are
// whole numbers, at least 1 apart, so the tolerance only absorbs rounding in a piece's position.
constexpr float SamePointDistanceSquared = 1e-10f;

// A whole number from first (included) to second (excluded). A section may hand its bounds over
// high first; then the draw runs from second (excluded) to first (included), so its points still
// spread over the whole section rather than sit on one line.
int DrawWhole(int first, int second) {
    // The near middle section's z bounds, -15 and -30, become Range(-29, -14), which gives -29 to
    // -15.
    if (second < first) return Random::Range(second + 1, first + 1);
    return Random::Range(first, second);
}

bool SamePoint(const Vector2& a, const Vector2& b) {
    Vector2 d = a - b;
    return d.x * d.x + d.y * d.y < SamePointDistanceSquared;
}
}  // namespace

// Eight sections around the empty centre of the arena, far row, middle row, near row.
const std::array<MaterialManager::Section, MaterialManager::SectionCount> MaterialManager::Sections = {{
    {-23, -12, 12, 23},    // far left
    {-11, 11, 11, 30},     // far middle
    {12, 23, 12, 23},      // far right
    {-30, -13, -11, 11},   // left
    {13, 30, -11, 11},     // right
    {-23, -12, -23, -12},  // near left
    {-11, 11, -15, -30},   // near middle (z handed over high first)
    {12, 23, -23, -12},    // near right
}};

void MaterialManager::Init(MatchEvents* gameManager, ObjectPoolManager* objectPoolManager, int sectionMaterialNumber,
                           int maxSectionNumber) {
    ReadRespawnTuning();
    _gameManager = gameManager;
    _objectPoolManager = objectPoolManager;
    _materials.clear();
    _materials.reserve(FieldCapacity);
    _positions.clear();
    _positions.reserve(FieldCapacity);
    _addVector.reserve(1);
    _sectionMaterialNumber = std::max(sectionMaterialNumber, 0);
    _randomList.reserve(static_cast<size_t>(std::max(_sectionMaterialNumber, 1)));
    // A section without bounds would have no point to place a piece on.
    _maxSectionNumber = std::clamp(maxSectionNumber, 0, SectionCount);
    _contactsOn = true;
    RegistEvent();
}

void MaterialManager::ReadRespawnTuning() {
    // Without a tuning record the values already held stay in force, at first the header's two
    // pieces and one coin every 2 seconds.
    if (GameDataEditor* data = GameDataEditor::Instance()) {
        _respawnTimer = static_cast<float>(data->RespawnTimer);
        _respawnNumber = static_cast<float>(data->RespawnNumber);
        _respawnCoinTimer = static_cast<float>(data->RespawnCoinTimer);
        _respawnCoinNumber = static_cast<float>(data->RespawnCoinNumber);
    }
}

// Running loops read the new pace on their next lap, while a wait already begun keeps its old
// length. The layout size counts from the next press of the start button.
void MaterialManager::SetLevelTuning(int sectionMaterialNumber) {
    ReadRespawnTuning();
    _sectionMaterialNumber = std::max(sectionMaterialNumber, 0);
}

void MaterialManager::UnInit() {
    ReleaseEvent();
    StopCoroutine("RespawnRoutine");
    StopCoroutine("RespawnCoinRoutine");
    _objectPoolManager = nullptr;
    // A piece without its manager ignores touches, so none can call back into a field that has
    // shut down. The pieces are not returned to their pools here; PushAll does that.
    for (MaterialObject* m : _materials) m->UnInit();
    _materials.clear();
    _gameManager = nullptr;
}

void MaterialManager::RegistEvent() {
    // The tests step a field without a match flow.
    if (!_gameManager) return;
    _events = {_gameManager->GameStartButtonEvent.Subscribe(this, &MaterialManager::OnGameStartButton),
               _gameManager->GameEndEvent.Subscribe(this, &MaterialManager::StopRespawn)};
}

void MaterialManager::ReleaseEvent() { _events = {}; }

bool MaterialManager::IsGoldStage() const { return _gameManager && _gameManager->isGoldStage; }

void MaterialManager::OnGameStartButton() {
    // Must precede SetMaterials: PlacePiece reads the flag and would lay the new pieces out with
    // contacts off.
    _contactsOn = true;
    SetMaterials(_sectionMaterialNumber);
    Respawn();
}

void MaterialManager::SetMaterials(int number) {
    // Points recorded before this layout already had their pieces placed, so the loop below starts
    // at the first new one.
    size_t first = _positions.size();
    SetPosition(number);
    bool gold = IsGoldStage();
    for (size_t i = first; i < _positions.size(); ++i) {
        // Draws 0 to 4, so a normal layout mixes coins in with the building materials; the timed
        // respawn draws only 0 to 3 and leaves coins to their own loop.
        MaterialKind kind = gold ? MaterialKind::Coin : static_cast<MaterialKind>(Random::Range(0, MaterialKindCount));
        PlacePiece(kind, _positions[i]);
    }
}

void MaterialManager::SetPosition(int number) {
    for (int s = 0; s < _maxSectionNumber; ++s) {
        const Section& b = Sections[static_cast<size_t>(s)];
        const std::vector<Vector2>& points = GetRandomVector(number, b.minX, b.maxX, b.minZ, b.maxZ);
        // Copied out at once, because the returned list is the shared _randomList and the next
        // section's draw overwrites it.
        _positions.insert(_positions.end(), points.begin(), points.end());
    }
}

// Draws number whole-number points inside the bounds; minY and maxY are z on the floor. Only
// points of this draw are compared, not those already on the field. The result is valid until the
// next call.
std::vector<Vector2>& MaterialManager::GetRandomVector(int number, int minX, int maxX, int minY, int maxY) {
    _randomList.clear();
    for (int n = 0; n < number; ++n) {
        Vector2 candidate(static_cast<float>(DrawWhole(minX, maxX)), static_cast<float>(DrawWhole(minY, maxY)));
        // Each earlier point of this draw is looked at once, in order; a redraw is not checked
        // again against the points already passed.
        size_t count = _randomList.size();
        for (size_t i = 0; i < count; ++i) {
            while (SamePoint(_randomList[i], candidate)) {
                candidate =
                    Vector2(static_cast<float>(DrawWhole(minX, maxX)), static_cast<float>(DrawWhole(minY, maxY)));
            }
        }
        _randomList.push_back(candidate);
    }
    return _randomList;
}

// Returns null when there is no pool manager or no piece to be had, so callers must check before
// using the result. The caller records the point in _positions; this only lists the piece.
MaterialObject* MaterialManager::PlacePiece(MaterialKind kind, const Vector2& point) {
    if (!_objectPoolManager) return nullptr;
    Vector3 angle(0.0f, Random::Range(0.0f, MaxPieceTurnDegrees), 0.0f);
    Transform* item = _objectPoolManager->PopFromPool(kind, Vector3(point.x, PieceHeight, point.y), angle);
    if (!item) return nullptr;
    auto* material = item->gameObject()->GetComponent<MaterialObject>();
    if (!material) return nullptr;
    // Init switches the piece's contacts on, so the time-up check has to come after it.
    material->Init(_gameManager, this, kind);
    // A piece dropped after time-up lies still like the others until the field is cleared.
    if (!_contactsOn) material->SetTriggerOn(false);
    _materials.push_back(material);
    return material;
}

void MaterialManager::Respawn() {
    // Both loops are stopped first, so a second start cannot leave two of a kind running and
    // double the pace. A gold stage then gets the coin loop alone.
    StopCoroutine("RespawnRoutine");
    StopCoroutine("RespawnCoinRoutine");
    if (!IsGoldStage()) StartCoroutine("RespawnRoutine", RespawnRoutine());
    StartCoroutine("RespawnCoinRoutine", RespawnCoinRoutine());
}

Coroutine MaterialManager::RespawnRoutine() {
    while (true) {
        // The wait comes first, so the opening layout stands for one full interval before anything
        // is added. The timer is read again on each lap.
        co_await Yielders::Get(_respawnTimer);
        for (int i = 0; static_cast<float>(i) < _respawnNumber; ++i)
            RespawnMaterials(Random::Range(0, _maxSectionNumber));
    }
}

Coroutine MaterialManager::RespawnCoinRoutine() {
    while (true) {
        co_await Yielders::Get(_respawnCoinTimer);
        for (int i = 0; static_cast<float>(i) < _respawnCoinNumber; ++i)
            RespawnCoins(Random::Range(0, _maxSectionNumber));
    }
}

void MaterialManager::StopRespawn() {
    StopCoroutine("RespawnRoutine");
    StopCoroutine("RespawnCoinRoutine");
    // The flag covers pieces placed from now on; the loop below covers those already lying there.
    _contactsOn = false;
    for (MaterialObject* m : _materials) m->SetTriggerOn(false);
}

std::vector<Vector2>& MaterialManager::RespawnPosition(int sectionNumber) {
    // An unknown section gives an empty list, which the callers take as nothing to place.
    if (sectionNumber < 0 || sectionNumber >= SectionCount) {
        _randomList.clear();
        return _randomList;
    }
    const Section& b = Sections[static_cast<size_t>(sectionNumber)];
    return GetRandomVector(1, b.minX, b.maxX, b.minZ, b.maxZ);
}

void MaterialManager::RespawnMaterials(int sectionNumber) {
    _addVector.clear();
    _addVector = RespawnPosition(sectionNumber);
    if (_addVector.empty()) return;
    Vector2 point = _addVector[0];
    _positions.push_back(point);
    auto kind = static_cast<MaterialKind>(Random::Range(0, BuildingMaterialKindCount));
    if (MaterialObject* piece = PlacePiece(kind, point)) {
        // The pool manager needs no check here: PlacePiece returns a piece only when there is one.
        _objectPoolManager->PopFromPool(ParticleKind::ItemSet,
                                        piece->transform()->Position() + Vector3(0.0f, ItemSetEffectHeight, 0.0f),
                                        Vector3(0.0f));
    }
}

void MaterialManager::RespawnCoins(int sectionNumber) {
    _addVector.clear();
    _addVector = RespawnPosition(sectionNumber);
    if (_addVector.empty()) return;
    Vector2 point = _addVector[0];
    _positions.push_back(point);
    if (MaterialObject* piece = PlacePiece(MaterialKind::Coin, point)) {
        _objectPoolManager->PopFromPool(ParticleKind::ItemSet,
                                        piece->transform()->Position() + Vector3(0.0f, ItemSetEffectHeight, 0.0f),
                                        Vector3(0.0f));
    }
}

// position.y is the character's z. materialNumber is cast to a kind unchecked, so it must be a
// valid kind index. Unlike a timed respawn, a drop shows no effect.
void MaterialManager::RespawnMaterials(const Vector2& position, int materialNumber) {
    _addVector.clear();
    // Bounds are truncated toward zero: a character at x = 3.7 drops within -1 .. 7.
    _addVector = GetRandomVector(
        1, static_cast<int>(position.x - DropSpreadUnits), static_cast<int>(position.x + DropSpreadUnits),
        static_cast<int>(position.y - DropSpreadUnits), static_cast<int>(position.y + DropSpreadUnits));
    // Asking for one point always yields one, so the list cannot be empty here.
    Vector2 point = _addVector[0];
    _positions.push_back(point);
    PlacePiece(static_cast<MaterialKind>(materialNumber), point);
}

// Takes a piece that is no longer listed as well: each list is changed only when a match is found.
void MaterialManager::PushToPool(MaterialObject* material, Transform* materialTransform, MaterialKind kind) {
    auto listed = std::find(_materials.begin(), _materials.end(), material);
    if (listed != _materials.end()) _materials.erase(listed);
    if (materialTransform) {
        Vector3 p = materialTransform->Position();
        Vector2 at(p.x, p.z);
        // A piece lies where it was placed, so its x and z lead back to its recorded point. Only
        // the first match goes, so another piece on the same point keeps its entry.
        auto point =
            std::find_if(_positions.begin(), _positions.end(), [&](const Vector2& q) { return SamePoint(q, at); });
        if (point != _positions.end()) _positions.erase(point);
    }
    // UnInit clears the piece's own transform pointer; materialTransform is a separate copy and
    // still serves for the return to the pool.
    if (material) material->UnInit();
    if (_objectPoolManager) _objectPoolManager->PushToPool(kind, materialTransform);
}

// Pieces are detached before the pools take them back, and the points are cleared too, so the next
// layout starts from an empty list. The respawn loops are not stopped here; StopRespawn and UnInit
// do that.
void MaterialManager::PushAll() {
    for (MaterialObject* m : _materials) m->UnInit();
    _materials.clear();
    _positions.clear();
    if (_objectPoolManager) _objectPoolManager->PushAll();
}
