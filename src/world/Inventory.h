#pragma once
// What a character carries: a count per building material, a total, a coin count, and the visible
// stack of pooled pieces on its back (children of the anchor, 0.4 apart, bottom first).
// The character feeds it through its callbacks: Pick shows the stack, Drop (when struck) keeps
// the smaller half and drops the rest onto the field around the character, Empty clears it.
//
// Invariant: the kind counts add up to MaterialNumber = the number of pieces on the stack (only
// the player's delivery bonus breaks it, for the moment before the stack is emptied).
//
// Set in the scene: InventoryItem, the anchor object on the character's back.
#include <array>
#include <vector>

#include "platform/events/Callback.h"
#include "platform/scene/Component.h"
#include "world/KindNumberNames.h"
#include "world/MaterialKind.h"

class GameObject;
class MaterialManager;
class Hauler;
class ObjectPoolManager;
class Transform;

class Inventory : public Component, public KindNumberNames<Inventory> {
public:
    // Height of one piece on the stack.
    static constexpr float StackStepUnits = 0.4f;

    GameObject* InventoryItem = nullptr;

    void Init(Hauler* character, ObjectPoolManager* objectPoolManager);
    void UnInit();

    // Adds one picked-up piece of kind to the counts and the stack.
    void Put(MaterialKind kind);
    // Shows the anchor when something is carried (a character entering its idle state).
    void CheckInventoryItem();
    // On Drop: keeps value pieces and drops the rest onto the field.
    void DropTheMaterial(int value);
    // On Empty: clears the stack and the kind counts; MaterialNumber becomes value.
    void EmptyMaterial(int value);

    int CoinNumber() const { return _coinNumber; }
    void SetCoinNumber(int value) { _coinNumber = value; }
    int MaterialNumber() const { return _materialNumber; }
    void SetMaterialNumber(int value) { _materialNumber = value; }
    // Pieces carried per building material (a coin has no count here: it reads 0, and setting
    // it does nothing).
    const KindCounts& KindNumbers() const { return _kindNumbers; }
    int KindNumber(MaterialKind kind) const {
        return IsBuildingMaterial(kind) ? _kindNumbers[static_cast<size_t>(ToIndex(kind))] : 0;
    }
    void SetKindNumber(MaterialKind kind, int value) {
        if (IsBuildingMaterial(kind)) _kindNumbers[static_cast<size_t>(ToIndex(kind))] = value;
    }
    // WoodNumber, SetWoodNumber, ... come from KindNumberNames.

    // Read-only views (tests, tools).
    const std::vector<Transform*>& DisplayItems() const { return _displayItems; }
    const std::vector<MaterialKind>& DisplayItemKinds() const { return _displayItemKinds; }

private:
    // The tests reach the pick-up listener without a character to raise Pick.
    friend struct WorldTestAccess;

    void RegistEvent();
    void ReleaseEvent();
    void SetMaterial(int value);
    void SelectDropMaterial(int value);
    void OnAttack();
    void ShowAnchor(bool show);

    std::vector<Transform*> _displayItems;
    std::vector<MaterialKind> _displayItemKinds;
    Transform* _transform = nullptr;
    Hauler* _myCharacter = nullptr;
    MaterialManager* _materialManager = nullptr;
    ObjectPoolManager* _objectPoolManager = nullptr;
    int _coinNumber = 0;
    int _materialNumber = 0;
    KindCounts _kindNumbers{};
    // The character's pick-up, drop, empty and attack callbacks; ended with the inventory.
    std::array<Subscription, 4> _events;
};
