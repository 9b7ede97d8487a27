#pragma once
// Everything the game scene file says, checked and in engine units. GameSceneLoader fills it;
// GameSceneBuilder turns it into scene objects. Positions are world positions unless a field
// says otherwise; angles are in degrees.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/GameManager.h"
#include "core/TuningBand.h"
#include "navigation/MyCamera.h"
#include "platform/math/Math.h"
#include "platform/scene/Layers.h"
#include "world/MaterialKind.h"
#include "world/ParticleKind.h"

// A solid block on the arena: walls, rocks, the turret base. Its footprint is cut out of the
// navigation mesh.
struct SceneObstacle {
    std::string name;
    Vector3 position{0};  // centre of the box
    Vector3 size{1};
    float rotationY = 0;
};

struct SceneHome {
    Vector3 position{0};        // the bunker's foot
    float rotationY = 0;        // the bunker's door faces along this heading
    Vector3 targetPosition{0};  // centre of the delivery pad (a trigger on layer "Home")
    Vector3 targetSize{2.6f, 1.0f, 2.6f};
    Vector3 homePoint{0};     // where the character starts and walks back to
    Vector3 victoryPoint{0};  // where the character walks if it wins
};

struct SceneMissile {
    Vector3 localPosition{0};  // under the missile parent; its height is reset to 0 each match
    float landingHeight = 0;   // local height at which it lands (GoalPositionY)
};

struct SceneCameraShot {
    Vector3 position{0};
    Vector3 angle{0};
};

struct SceneData {
    std::string file;  // where it was read from, for messages

    // Arena.
    Vector2 floorSize{64, 70};
    std::vector<SceneObstacle> obstacles;

    // Homes and the points of the roster (eight of each).
    std::vector<SceneHome> homes;
    float bunkerSize = 2.4f;       // side of a bunker's square footprint
    float indicatorHeight = 3.5f;  // height of the player's marker above the pad
    float labelHeight = 4.2f;      // height of the kind labels above the bunker's foot
    std::vector<Vector3> fieldPoints;

    // Characters.
    std::vector<Color> characterColors;
    std::vector<std::string> botNames;  // empty: the roster's own names
    float characterRadius = 0.45f;
    float characterHeight = 1.8f;

    // AI tuning set on each character's components. The loader fills every one: the scene's value,
    // or where the file gives none the component's own default (MyDetect, MyPathfinder).
    float detectRadius = 0;
    float targetCheckFrequency = 0;
    unsigned targetLayerMask = 0;
    unsigned obstacleMask = 0;
    float distanceToWaypointThreshold = 0;
    float closestPointThreshold = 0;

    // Turret and missiles.
    Vector3 turretPosition{0};
    Vector3 turretSize{3, 3, 3};
    float missileHeight = 24.0f;  // height of the missile parent
    std::vector<SceneMissile> missiles;

    // Camera rig and the finale's two shots (copied into the tuning record's Position/Angle).
    // The rig's own settings, as the file changes them (what it leaves out keeps the rig's default).
    MyCamera::Wiring camera;
    std::vector<SceneCameraShot> finale;

    // The trigger box of every field piece (centred on the piece). A character picks a piece up
    // when its capsule touches this box, so half its width plus the capsule radius is how close
    // a character must come; a bot gives up walking to a piece within about 1.41 units of it.
    Vector3 pieceTriggerSize{2.0f, 0.8f, 2.0f};

    // Pools: copies made at scene start, by ParticleKind and by MaterialKind (the file names each).
    std::array<int, ParticleKindCount> particlePool{};
    std::array<int, MaterialKindCount> materialPool{};

    // Field sections handed to the material field (at most 8; the match flow's own number unless
    // the file gives one).
    int sectionNumber = GameManager::DefaultSectionNumber;

    // Which layer pairs meet: bit b of layerMatrix[a] set when layers a and b meet. Symmetric.
    std::array<unsigned, Layers::Count> layerMatrix{};

    // Tuning overrides in file order: field name and value, already checked against the record.
    std::vector<std::pair<std::string, nlohmann::json>> tuning;
    // Level bands in ascending order of their first level: what each changes from the values above.
    std::vector<TuningBand> bands;
};
