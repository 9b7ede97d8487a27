#include "world/Inventory.h"

#include <numeric>

#include "characters/Hauler.h"
#include "platform/physics/BoxCollider.h"
#include "platform/random/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "world/MaterialManager.h"
#include "world/ObjectPoolManager.h"

namespace {
// A character rarely carries more; the lists grow past this only on an unusually long haul.
constexpr size_t StackCapacity = 64;
}  // namespace

void Inventory::Init(Hauler* character, ObjectPoolManager* objectPoolManager) {
    _myCharacter = character;
    _objectPoolManager = objectPoolManager;
    _materialManager = MaterialManager::Instance();
    _transform = transform();
    _displayItems.clear();
    _displayItems.reserve(StackCapacity);
    _displayItemKinds.clear();
    _displayItemKinds.reserve(StackCapacity);
    // The pieces become the anchor's children: room for a full stack besides what it holds.
    if (InventoryItem) {
        Transform* anchor = InventoryItem->transform();
        anchor->ReserveChildren(anchor->ChildCount() + static_cast<int>(StackCapacity));
    }
    RegistEvent();
}

void Inventory::UnInit() {
    ReleaseEvent();
    _displayItems.clear();
    _displayItemKinds.clear();
    _transform = nullptr;
    _myCharacter = nullptr;
    _materialManager = nullptr;
    _objectPoolManager = nullptr;
}

void Inventory::RegistEvent() {
    // A character is set up again for every level and keeps the listeners it got the first time
    // (so they keep their place among the character's other listeners).
    if (!_myCharacter || _events[0].Active()) return;
    _events = {_myCharacter->Pick.Subscribe(this, &Inventory::SetMaterial),
               _myCharacter->Drop.Subscribe(this, &Inventory::DropTheMaterial),
               _myCharacter->Empty.Subscribe(this, &Inventory::EmptyMaterial),
               _myCharacter->AttackEvent.Subscribe(this, &Inventory::OnAttack)};
}

void Inventory::ReleaseEvent() { _events = {}; }

void Inventory::ShowAnchor(bool show) {
    if (InventoryItem) InventoryItem->SetActive(show);
}

void Inventory::Put(MaterialKind kind) {
    if (IsBuildingMaterial(kind)) ++_kindNumbers[static_cast<size_t>(ToIndex(kind))];
    ++_materialNumber;
    if (!_objectPoolManager || !InventoryItem) return;
    Transform* anchor = InventoryItem->transform();
    Vector3 at = anchor->Position() + Vector3(0.0f, StackStepUnits * static_cast<float>(_materialNumber - 1), 0.0f);
    Transform* piece = _objectPoolManager->PopFromPool(kind, at, Vector3(0.0f));
    if (piece) {
        GameObject* obj = piece->gameObject();
        if (auto* box = obj->GetComponent<BoxCollider>()) box->SetEnabled(false);
        // On this layer the pick-up contacts ignore it and an AI gives it up as a target.
        obj->SetLayer(Layers::NoMaterialObject);
        piece->SetParent(anchor, true);
        _displayItems.push_back(piece);
        _displayItemKinds.push_back(kind);
    }
    _objectPoolManager->PopFromPool(ParticleKind::GetItem, anchor->Position(), Vector3(0.0f));
}

void Inventory::SetMaterial(int value) { ShowAnchor(value > 0); }

void Inventory::CheckInventoryItem() { ShowAnchor(_materialNumber > 0); }

void Inventory::OnAttack() { ShowAnchor(false); }

void Inventory::DropTheMaterial(int value) {
    ShowAnchor(false);
    SelectDropMaterial(_materialNumber - value);
    _materialNumber = value;
    if (_materialNumber == 0) ShowAnchor(false);
}

void Inventory::SelectDropMaterial(int value) {
    for (int n = 0; n < value; ++n) {
        // The kind is drawn among the kinds still carried, each equally likely whatever its count.
        // With nothing left of any kind there is nothing to drop (and no draw could succeed).
        if (std::accumulate(_kindNumbers.begin(), _kindNumbers.end(), 0) <= 0) return;
        MaterialKind kind;
        do {
            kind = static_cast<MaterialKind>(Random::Range(0, BuildingMaterialKindCount));
        } while (KindNumber(kind) <= 0);
        --_kindNumbers[static_cast<size_t>(ToIndex(kind))];

        size_t i = 0;
        while (i < _displayItemKinds.size() && _displayItemKinds[i] != kind) ++i;
        if (i < _displayItemKinds.size()) {
            Transform* piece = _displayItems[i];
            if (_objectPoolManager) _objectPoolManager->PushToPool(kind, piece);
            _displayItems.erase(_displayItems.begin() + static_cast<long>(i));
            _displayItemKinds.erase(_displayItemKinds.begin() + static_cast<long>(i));
            // The pieces above close the gap.
            for (size_t j = i; j < _displayItems.size(); ++j) {
                _displayItems[j]->Translate(Vector3(0.0f, -StackStepUnits, 0.0f));
            }
        }
        if (_materialManager && _transform) {
            Vector3 p = _transform->Position();
            _materialManager->RespawnMaterials(Vector2(p.x, p.z), ToIndex(kind));
        }
    }
}

void Inventory::EmptyMaterial(int value) {
    _materialNumber = value;
    ShowAnchor(false);
    _kindNumbers.fill(0);
    for (size_t i = 0; i < _displayItems.size(); ++i) {
        if (_objectPoolManager) _objectPoolManager->PushToPool(_displayItemKinds[i], _displayItems[i]);
    }
    _displayItems.clear();
    _displayItemKinds.clear();
}
