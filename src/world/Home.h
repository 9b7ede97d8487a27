#pragma once
// A character's base on the arena: counts what has been delivered in total and per kind (the
// ranking sorts by these), shows its bunker's progress, marks the player's home and plays its
// effects on deliveries and on completion. The per-kind labels show the kind counts.
//
// Set in the scene through Wiring, once, before Init: homeTarget (the trigger object on layer
// "Home" whose touch delivers), indicator (the player's-home marker), bunker, takeParticle (plays
// on delivery), buildParticle (plays on completion), kindTexts (a TextMesh label per building
// material; any may be left empty).
#include <array>
#include <string>

#include "platform/scene/Component.h"
#include "platform/time/Coroutine.h"
#include "world/KindNumberNames.h"
#include "world/MaterialKind.h"

class Bunker;
class GameObject;
class ParticleSystem;
class TextMesh;
class Transform;

class Home : public Component, public KindNumberNames<Home> {
public:
    // The whole bunker shows this long after the home completes.
    static constexpr float BuildWaitSeconds = 2.0f;

    void Init(int index, int characterIndex);
    void OffIndicator();
    void OnGameStart();
    GameObject* GetHomeTarget() const { return _wired.homeTarget; }
    // The home is among the winners: effect now, the whole bunker BuildWaitSeconds later.
    void Complete();
    // Clears the counts.
    void Enter();
    void UnInit();

    int Index() const { return _index; }
    // The owning character's slot (0 is the player); -1 until the roster gives the home an owner.
    int CharacterIndex() const { return _characterIndex; }
    int MaterialNumber() const { return _materialNumber; }
    // Stores the total and updates the bunker; plays the delivery effect for a positive total.
    void SetMaterialNumber(int value);
    // Pieces delivered per building material; setting one also shows it on its label. Coins are
    // not delivered: their count reads 0, and setting it does nothing.
    const KindCounts& KindNumbers() const { return _kindNumbers; }
    int KindNumber(MaterialKind kind) const {
        return IsBuildingMaterial(kind) ? _kindNumbers[static_cast<size_t>(ToIndex(kind))] : 0;
    }
    void SetKindNumber(MaterialKind kind, int value);
    // WoodNumber, SetWoodNumber, ... come from KindNumberNames.

    Bunker* GetBunker() const { return _wired.bunker; }
    GameObject* Indicator() const { return _wired.indicator; }

    // What the scene hands over, once, before the first Init: the delivery pad, the player's
    // indicator (optional), the bunker, the two effects and a label per building material.
    struct Wiring {
        GameObject* homeTarget = nullptr;
        GameObject* indicator = nullptr;
        Bunker* bunker = nullptr;
        ParticleSystem* takeParticle = nullptr;
        ParticleSystem* buildParticle = nullptr;
        std::array<TextMesh*, BuildingMaterialKindCount> kindTexts{};
    };
    void Wire(const Wiring& wiring) { _wired = wiring; }
    const Wiring& Wired() const { return _wired; }

private:
    Coroutine WaitBuild();
    void ClearCounts();

    Transform* _transform = nullptr;
    int _index = 0;
    int _characterIndex = -1;
    Wiring _wired;
    int _buildNumber = 10;
    int _materialNumber = 0;
    KindCounts _kindNumbers{};
    std::string _countText;  // reused for the count labels
};
