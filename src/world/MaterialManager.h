#pragma once
// The material field: the pieces of wood, stone, iron, gold and the coins lying on the arena.
// Lays the field out when the start button is pressed (8 sections x SectionMaterialNumber
// pieces), adds pieces at a fixed cadence while the match runs, places the pieces a struck
// character drops, takes pieces off when they are touched and clears the field at the end.
//
// At time-up the respawning stops and the pieces left lying stop reacting to contacts until the
// field is cleared, so a character walking home neither takes nor wastes them.
//
// Set in the scene: nothing; Init receives its collaborators.
#include <array>
#include <vector>

#include "core/Singleton.h"
#include "platform/events/Callback.h"
#include "platform/math/Math.h"
#include "platform/time/Coroutine.h"
#include "world/MaterialKind.h"

class MatchEvents;
class MaterialObject;
class ObjectPoolManager;
class Transform;

class MaterialManager : public Singleton<MaterialManager> {
public:
    // A field section: x from minX (included) to maxX (excluded), z likewise.
    struct Section {
        int minX, maxX, minZ, maxZ;
    };
    static constexpr int SectionCount = 8;
    static const std::array<Section, SectionCount> Sections;
    // Pieces stand this high above their floor point.
    static constexpr float PieceHeight = 0.3f;
    // A dropped piece lands within this many units of the character in x and z.
    static constexpr float DropSpreadUnits = 5.0f;

    void Init(MatchEvents* gameManager, ObjectPoolManager* objectPoolManager, int sectionMaterialNumber,
              int maxSectionNumber);
    // The next level's layout size, and its respawn pace read again from the tuning record.
    void SetLevelTuning(int sectionMaterialNumber);
    void UnInit();

    // Places one piece of kind materialNumber near a floor point (x, z): a piece a character dropped.
    void RespawnMaterials(const Vector2& position, int materialNumber);
    // Takes a touched piece off the field and gives it back to its pool.
    void PushToPool(MaterialObject* material, Transform* materialTransform, MaterialKind kind);
    // Clears the field and takes back every pooled copy still out.
    void PushAll();

    ObjectPoolManager* ObjectPool() const { return _objectPoolManager; }
    // Read-only views (tests, tools).
    const std::vector<MaterialObject*>& Materials() const { return _materials; }
    const std::vector<Vector2>& Positions() const { return _positions; }

private:
    // The tests step the field (start, respawn, the section draw) without a match flow.
    friend struct WorldTestAccess;

    void RegistEvent();
    void ReleaseEvent();
    void OnGameStartButton();
    void ReadRespawnTuning();
    void SetMaterials(int number);
    void SetPosition(int number);
    std::vector<Vector2>& GetRandomVector(int number, int minX, int maxX, int minY, int maxY);
    void Respawn();
    Coroutine RespawnRoutine();
    Coroutine RespawnCoinRoutine();
    void StopRespawn();
    void RespawnMaterials(int sectionNumber);
    void RespawnCoins(int sectionNumber);
    std::vector<Vector2>& RespawnPosition(int sectionNumber);
    MaterialObject* PlacePiece(MaterialKind kind, const Vector2& point);
    bool IsGoldStage() const;

    MatchEvents* _gameManager = nullptr;
    ObjectPoolManager* _objectPoolManager = nullptr;
    std::vector<MaterialObject*> _materials;
    std::vector<Vector2> _positions;
    float _respawnTimer = 2.0f;
    float _respawnNumber = 2.0f;
    float _respawnCoinTimer = 2.0f;
    float _respawnCoinNumber = 1.0f;
    int _sectionMaterialNumber = 10;
    int _maxSectionNumber = SectionCount;
    std::vector<Vector2> _addVector;
    std::vector<Vector2> _randomList;
    // False from time-up until the next layout: pieces ignore contacts.
    bool _contactsOn = true;
    // The match flow's start-button and time-up callbacks.
    std::array<Subscription, 2> _events;
};
