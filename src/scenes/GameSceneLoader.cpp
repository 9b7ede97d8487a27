#include "scenes/GameSceneLoader.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <stdexcept>

#include "core/GameDataEditor.h"
#include "platform/io/JsonDepth.h"
#include "platform/io/RegularFile.h"

using nlohmann::json;

namespace {

constexpr int HomeCount = 8;
constexpr int FieldPointCount = 8;
constexpr int BotNameCount = 7;
constexpr int MaxSections = 8;
constexpr float MinMissileTimeSeconds = 0.2f;  // an explosion is timed 0.15 s before landing
constexpr int MaxPoolCount = 4096;
// Bounds that keep a file from asking for more than the machine can build: the shipped arena is
// 64 x 70 with 8 obstacles, 8 missiles and 2 finale shots.
constexpr double MaxCoordinate = 1000;  // any position, size or angle, in units or degrees
constexpr double MinFloorSide = 20;
constexpr double MaxFloorSide = 200;
constexpr size_t MaxObstacles = 1000;
constexpr size_t MaxMissiles = 256;
constexpr size_t MaxListEntries = 64;  // colours, finale shots, tuning vectors
constexpr size_t MaxSceneFileBytes = 16u << 20;

struct BadField : std::runtime_error {
    using std::runtime_error::runtime_error;
};

const char* Describe(const json& j) {
    switch (j.type()) {
        case json::value_t::null: return "null";
        case json::value_t::boolean: return "a boolean";
        case json::value_t::string: return "a string";
        case json::value_t::array: return "an array";
        case json::value_t::object: return "an object";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned: return "an integer";
        case json::value_t::number_float: return "a number with a fraction";
        default: return "something else";
    }
}

[[noreturn]] void Fail(const std::string& field, const std::string& expected, const json* got) {
    std::string msg = "field \"" + field + "\": expected " + expected;
    if (got) msg += std::string(", got ") + Describe(*got);
    else msg += ", but it is missing";
    throw BadField(msg);
}

std::string Sub(const std::string& path, const std::string& key) { return path.empty() ? key : path + "." + key; }
std::string At(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }

const json* Find(const json& obj, const std::string& key) {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

const json& Require(const json& obj, const std::string& path, const std::string& key, const char* expected) {
    const json* j = Find(obj, key);
    if (!j) Fail(Sub(path, key), expected, nullptr);
    return *j;
}

const json& Object(const json& j, const std::string& path) {
    if (!j.is_object()) Fail(path, "an object", &j);
    return j;
}

const json& Array(const json& j, const std::string& path, const std::string& expected) {
    if (!j.is_array()) Fail(path, expected, &j);
    return j;
}

float NumberIn(const json& j, const std::string& path, double lo, double hi) {
    std::ostringstream e;
    e << "a number from " << lo << " to " << hi;
    if (!j.is_number()) Fail(path, e.str(), &j);
    // Checked as a double: a value beyond a float's range must not reach the conversion.
    double v = j.get<double>();
    if (!std::isfinite(v) || v < lo || v > hi) {
        throw BadField("field \"" + path + "\": expected " + e.str() + ", got " + j.dump());
    }
    return static_cast<float>(v);
}

float Number(const json& j, const std::string& path) { return NumberIn(j, path, -MaxCoordinate, MaxCoordinate); }

int IntIn(const json& j, const std::string& path, int lo, int hi) {
    std::string e = "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
    if (!j.is_number_integer()) Fail(path, e, &j);
    // An unsigned value above the signed range would wrap to a negative one.
    bool fits = !j.is_number_unsigned() || j.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX);
    if (!fits || j.get<long long>() < lo || j.get<long long>() > hi) {
        throw BadField("field \"" + path + "\": expected " + e + ", got " + j.dump());
    }
    return static_cast<int>(j.get<long long>());
}

// An array of at most `max` entries.
const json& ArrayUpTo(const json& j, const std::string& path, size_t max, const std::string& expected) {
    if (j.is_array() && j.size() > max) {
        throw BadField("field \"" + path + "\": expected " + expected + " (at most " + std::to_string(max) +
                       "), got " + std::to_string(j.size()));
    }
    return j;
}

Vector3 Vec3(const json& j, const std::string& path) {
    if (!j.is_array() || j.size() != 3) Fail(path, "an array of 3 numbers [x, y, z]", &j);
    for (size_t i = 0; i < 3; ++i) {
        if (!j[i].is_number()) Fail(path, "an array of 3 numbers [x, y, z]", &j);
    }
    return {Number(j[0], At(path, 0)), Number(j[1], At(path, 1)), Number(j[2], At(path, 2))};
}

Vector3 PositiveVec3(const json& j, const std::string& path) {
    Vector3 v = Vec3(j, path);
    if (v.x <= 0 || v.y <= 0 || v.z <= 0) {
        throw BadField("field \"" + path + "\": expected 3 sizes above 0, got " + j.dump());
    }
    return v;
}

Color ColorOf(const json& j, const std::string& path) {
    const char* e = "an array of 3 or 4 numbers from 0 to 1 [r, g, b(, a)]";
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) Fail(path, e, &j);
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number() || !(j[i].get<double>() >= 0 && j[i].get<double>() <= 1)) {
            throw BadField("field \"" + path + "\": expected " + e + ", got " + j.dump());
        }
        c[i] = j[i].get<float>();
    }
    return {c[0], c[1], c[2], c[3]};
}

float Optional(const json& obj, const std::string& path, const std::string& key, float fallback, float lo, float hi) {
    const json* j = Find(obj, key);
    return j ? NumberIn(*j, Sub(path, key), lo, hi) : fallback;
}

int LayerByName(const json& j, const std::string& path) {
    std::string names;
    for (int i = 0; i < Layers::Count; ++i) names += (i ? ", " : "") + std::string(Layers::LayerToName(i));
    if (!j.is_string()) Fail(path, "a layer name (one of " + names + ")", &j);
    int layer = Layers::NameToLayer(j.get<std::string>());
    if (layer < 0) {
        throw BadField("field \"" + path + "\": expected a layer name (one of " + names + "), got \"" +
                       j.get<std::string>() + "\"");
    }
    return layer;
}

unsigned LayerMask(const json& j, const std::string& path) {
    Array(j, path, "an array of layer names");
    unsigned mask = 0;
    for (size_t i = 0; i < j.size(); ++i) mask |= Layers::Mask(LayerByName(j[i], At(path, i)));
    return mask;
}

// A point the player must reach by stick: inside the play-area bound.
void InsideBound(const Vector3& p, const std::string& path) {
    if (Math::SqrMagnitude(p) >= PlayAreaBoundSqr) {
        std::ostringstream e;
        e << "field \"" << path << "\": expected a point inside the play area (squared distance from the origin below "
          << PlayAreaBoundSqr << "), got [" << p.x << ", " << p.y << ", " << p.z << "]";
        throw BadField(e.str());
    }
}

// ---- Tuning record fields ----

enum class Kind { Float, Int, Vectors };
struct TuningField {
    const char* name;
    Kind kind;
    float lo, hi;
    float GameDataEditor::*f;
    int GameDataEditor::*i;
    std::vector<Vector3> GameDataEditor::*v;
};

const std::vector<TuningField>& TuningFields() {
    using G = GameDataEditor;
    static const std::vector<TuningField> fields = {
        {"GameTime", Kind::Float, 1, 3600, &G::GameTime, nullptr, nullptr},
        {"SectionMaterialNumber", Kind::Int, 0, 200, nullptr, &G::SectionMaterialNumber, nullptr},
        {"RespawnTimer", Kind::Int, 1, 3600, nullptr, &G::RespawnTimer, nullptr},
        {"RespawnNumber", Kind::Int, 0, 100, nullptr, &G::RespawnNumber, nullptr},
        {"RespawnCoinTimer", Kind::Int, 1, 3600, nullptr, &G::RespawnCoinTimer, nullptr},
        {"RespawnCoinNumber", Kind::Int, 0, 100, nullptr, &G::RespawnCoinNumber, nullptr},
        {"CharacterNumber", Kind::Int, 1, HomeCount, nullptr, &G::CharacterNumber, nullptr},
        {"PlayerMoveSpeed", Kind::Float, 0.1f, 100, &G::PlayerMoveSpeed, nullptr, nullptr},
        {"PlayerMoveReduceSpeed", Kind::Float, 0, 1, &G::PlayerMoveReduceSpeed, nullptr, nullptr},
        {"PlayerStunTime", Kind::Float, 0, 60, &G::PlayerStunTime, nullptr, nullptr},
        {"PlayerInvincibilityTime", Kind::Float, 0, 60, &G::PlayerInvincibilityTime, nullptr, nullptr},
        {"PlayerAttackCoolTime", Kind::Float, 0, 600, &G::PlayerAttackCoolTime, nullptr, nullptr},
        {"AIMoveSpeed", Kind::Float, 0.1f, 100, &G::AIMoveSpeed, nullptr, nullptr},
        {"AIMoveReduceSpeed", Kind::Float, 0, 1, &G::AIMoveReduceSpeed, nullptr, nullptr},
        {"AIStunTime", Kind::Float, 0, 60, &G::AIStunTime, nullptr, nullptr},
        {"AIInvincibilityTime", Kind::Float, 0, 60, &G::AIInvincibilityTime, nullptr, nullptr},
        {"AIAttackCoolTime", Kind::Float, 0, 600, &G::AIAttackCoolTime, nullptr, nullptr},
        {"AIAttackProbability", Kind::Float, 0, 100, &G::AIAttackProbability, nullptr, nullptr},
        {"BuildNumber", Kind::Int, 0, 100000, nullptr, &G::BuildNumber, nullptr},
        {"MissileTime", Kind::Float, MinMissileTimeSeconds, 60, &G::MissileTime, nullptr, nullptr},
        {"MissileIntervalTime", Kind::Float, 0, 60, &G::MissileIntervalTime, nullptr, nullptr},
        {"Position", Kind::Vectors, 2, 64, nullptr, nullptr, &G::Position},
        {"Angle", Kind::Vectors, 2, 64, nullptr, nullptr, &G::Angle},
        {"CoinAward1", Kind::Int, 0, 1000000, nullptr, &G::CoinAward1, nullptr},
        {"CoinAward2", Kind::Int, 0, 1000000, nullptr, &G::CoinAward2, nullptr},
        {"CoinAward3", Kind::Int, 0, 1000000, nullptr, &G::CoinAward3, nullptr},
        {"CoinNumber", Kind::Int, 0, 1000000, nullptr, &G::CoinNumber, nullptr},
    };
    return fields;
}

const TuningField* TuningByName(const std::string& name) {
    for (const TuningField& f : TuningFields()) {
        if (name == f.name) return &f;
    }
    return nullptr;
}

std::vector<Vector3> Vectors(const json& j, const std::string& path, size_t minCount) {
    std::string e = "an array of at least " + std::to_string(minCount) + " [x, y, z] arrays";
    if (!j.is_array() || j.size() < minCount) Fail(path, e, &j);
    ArrayUpTo(j, path, MaxListEntries, e);
    std::vector<Vector3> out;
    for (size_t i = 0; i < j.size(); ++i) out.push_back(Vec3(j[i], At(path, i)));
    return out;
}

void CheckTuningValue(const TuningField& f, const json& j, const std::string& path) {
    switch (f.kind) {
        case Kind::Float: NumberIn(j, path, f.lo, f.hi); break;
        case Kind::Int: IntIn(j, path, static_cast<int>(f.lo), static_cast<int>(f.hi)); break;
        case Kind::Vectors: Vectors(j, path, static_cast<size_t>(f.lo)); break;
    }
}

// ---- Sections of the file ----

void ReadArena(const json& root, SceneData& d) {
    const json& arena = Object(Require(root, "", "arena", "an object"), "arena");
    const json& floor = Object(Require(arena, "arena", "floor", "an object"), "arena.floor");
    const json& size = Require(floor, "arena.floor", "size", "an array of 2 sizes [x, z]");
    if (!size.is_array() || size.size() != 2) Fail("arena.floor.size", "an array of 2 sizes [x, z]", &size);
    d.floorSize = {NumberIn(size[0], "arena.floor.size[0]", MinFloorSide, MaxFloorSide),
                   NumberIn(size[1], "arena.floor.size[1]", MinFloorSide, MaxFloorSide)};
    const json& obstacles = ArrayUpTo(Array(Require(arena, "arena", "obstacles", "an array of obstacles"),
                                            "arena.obstacles", "an array of obstacles"),
                                      "arena.obstacles", MaxObstacles, "an array of obstacles");
    for (size_t i = 0; i < obstacles.size(); ++i) {
        std::string p = At("arena.obstacles", i);
        const json& o = Object(obstacles[i], p);
        SceneObstacle ob;
        const json* name = Find(o, "name");
        if (name && !name->is_string()) Fail(Sub(p, "name"), "a string", name);
        ob.name = name ? name->get<std::string>() : "Obstacle" + std::to_string(i);
        ob.position = Vec3(Require(o, p, "position", "an array of 3 numbers [x, y, z]"), Sub(p, "position"));
        ob.size = PositiveVec3(Require(o, p, "size", "an array of 3 sizes [x, y, z]"), Sub(p, "size"));
        ob.rotationY = Optional(o, p, "rotationY", 0, -360, 360);
        d.obstacles.push_back(ob);
    }
}

void ReadHomes(const json& root, SceneData& d) {
    const json& homes = Require(root, "", "homes", "an array of 8 homes");
    if (!homes.is_array() || homes.size() != HomeCount) Fail("homes", "an array of 8 homes", &homes);
    for (size_t i = 0; i < homes.size(); ++i) {
        std::string p = At("homes", i);
        const json& h = Object(homes[i], p);
        SceneHome home;
        const char* v3 = "an array of 3 numbers [x, y, z]";
        home.position = Vec3(Require(h, p, "position", v3), Sub(p, "position"));
        home.rotationY = Optional(h, p, "rotationY", 0, -360, 360);
        const json& target = Object(Require(h, p, "target", "an object"), Sub(p, "target"));
        std::string tp = Sub(p, "target");
        home.targetPosition = Vec3(Require(target, tp, "position", v3), Sub(tp, "position"));
        if (const json* s = Find(target, "size")) home.targetSize = PositiveVec3(*s, Sub(tp, "size"));
        home.homePoint = Vec3(Require(h, p, "homePoint", v3), Sub(p, "homePoint"));
        home.victoryPoint = Vec3(Require(h, p, "victoryPoint", v3), Sub(p, "victoryPoint"));
        InsideBound(home.targetPosition, Sub(tp, "position"));
        InsideBound(home.homePoint, Sub(p, "homePoint"));
        InsideBound(home.victoryPoint, Sub(p, "victoryPoint"));
        if (Math::SqrMagnitude(home.victoryPoint - home.homePoint) < 1e-4f) {
            throw BadField("field \"" + Sub(p, "victoryPoint") +
                           "\": expected a point apart from the home point (the character faces from one to the other)");
        }
        d.homes.push_back(home);
    }
    if (const json* layout = Find(root, "homeLayout")) {
        Object(*layout, "homeLayout");
        d.bunkerSize = Optional(*layout, "homeLayout", "bunkerSize", d.bunkerSize, 0.5f, 10);
        d.indicatorHeight = Optional(*layout, "homeLayout", "indicatorHeight", d.indicatorHeight, 0, 20);
        d.labelHeight = Optional(*layout, "homeLayout", "labelHeight", d.labelHeight, 0, 20);
    }
    const json& points = Require(root, "", "fieldPoints", "an array of 8 [x, y, z] points");
    if (!points.is_array() || points.size() != FieldPointCount) Fail("fieldPoints", "an array of 8 [x, y, z] points", &points);
    for (size_t i = 0; i < points.size(); ++i) d.fieldPoints.push_back(Vec3(points[i], At("fieldPoints", i)));
}

void ReadCharacters(const json& root, SceneData& d) {
    const json& ch = Object(Require(root, "", "characters", "an object"), "characters");
    const json& colors = Require(ch, "characters", "colors", "an array of 8 colours");
    if (!colors.is_array() || colors.size() < HomeCount) Fail("characters.colors", "an array of 8 colours", &colors);
    ArrayUpTo(colors, "characters.colors", MaxListEntries, "an array of 8 colours");
    for (size_t i = 0; i < colors.size(); ++i) d.characterColors.push_back(ColorOf(colors[i], At("characters.colors", i)));
    if (const json* names = Find(ch, "botNames")) {
        const char* e = "an array of 7 names";
        if (!names->is_array() || names->size() != BotNameCount) Fail("characters.botNames", e, names);
        for (size_t i = 0; i < names->size(); ++i) {
            const json& n = (*names)[i];
            if (!n.is_string() || n.get<std::string>().empty()) Fail(At("characters.botNames", i), "a name", &n);
            d.botNames.push_back(n.get<std::string>());
        }
    }
    d.characterRadius = Optional(ch, "characters", "radius", d.characterRadius, 0.2f, 1.5f);
    d.characterHeight = Optional(ch, "characters", "height", d.characterHeight, 2 * d.characterRadius, 4);
    if (const json* ai = Find(ch, "ai")) {
        std::string p = "characters.ai";
        Object(*ai, p);
        d.detectRadius = Optional(*ai, p, "radius", d.detectRadius, 0.5f, 60);
        d.targetCheckFrequency = Optional(*ai, p, "targetCheckFrequency", d.targetCheckFrequency, 0, 10);
        if (const json* m = Find(*ai, "targetLayers")) d.targetLayerMask = LayerMask(*m, Sub(p, "targetLayers"));
        if (const json* m = Find(*ai, "obstacleLayers")) d.obstacleMask = LayerMask(*m, Sub(p, "obstacleLayers"));
        d.distanceToWaypointThreshold =
            Optional(*ai, p, "distanceToWaypointThreshold", d.distanceToWaypointThreshold, 0.05f, 10);
        d.closestPointThreshold = Optional(*ai, p, "closestPointThreshold", d.closestPointThreshold, 0.1f, 50);
    }
}

void ReadMissiles(const json& root, SceneData& d) {
    const json& turret = Object(Require(root, "", "turret", "an object"), "turret");
    d.turretPosition = Vec3(Require(turret, "turret", "position", "an array of 3 numbers [x, y, z]"), "turret.position");
    if (const json* s = Find(turret, "size")) d.turretSize = PositiveVec3(*s, "turret.size");
    const json& missiles = Object(Require(root, "", "missiles", "an object"), "missiles");
    d.missileHeight = NumberIn(Require(missiles, "missiles", "height", "a number"), "missiles.height", 1, 200);
    const json& items = Require(missiles, "missiles", "items", "an array of at least 1 missile");
    if (!items.is_array() || items.empty()) Fail("missiles.items", "an array of at least 1 missile", &items);
    ArrayUpTo(items, "missiles.items", MaxMissiles, "an array of missiles");
    for (size_t i = 0; i < items.size(); ++i) {
        std::string p = At("missiles.items", i);
        const json& m = Object(items[i], p);
        SceneMissile ms;
        const json& pos = Require(m, p, "position", "an array of 2 numbers [x, z]");
        if (!pos.is_array() || pos.size() != 2) Fail(Sub(p, "position"), "an array of 2 numbers [x, z]", &pos);
        ms.localPosition = {Number(pos[0], At(Sub(p, "position"), 0)), 0, Number(pos[1], At(Sub(p, "position"), 1))};
        ms.landingHeight = NumberIn(Require(m, p, "landingHeight", "a number"), Sub(p, "landingHeight"), -200, 0);
        d.missiles.push_back(ms);
    }
}

void ReadCamera(const json& root, SceneData& d) {
    const json& cam = Object(Require(root, "", "camera", "an object"), "camera");
    d.cameraDistance = Optional(cam, "camera", "distance", d.cameraDistance, 1, 200);
    d.cameraLerpTime = Optional(cam, "camera", "lerpTime", d.cameraLerpTime, 0.01f, 60);
    d.cameraLerpSpeed = Optional(cam, "camera", "lerpSpeed", d.cameraLerpSpeed, 0, 100);
    if (const json* a = Find(cam, "angle")) d.cameraAngle = Vec3(*a, "camera.angle");
    const json& shots = Require(cam, "camera", "finale", "an array of 2 camera shots");
    if (!shots.is_array() || shots.size() < 2) Fail("camera.finale", "an array of at least 2 camera shots", &shots);
    ArrayUpTo(shots, "camera.finale", MaxListEntries, "an array of camera shots");
    for (size_t i = 0; i < shots.size(); ++i) {
        std::string p = At("camera.finale", i);
        const json& s = Object(shots[i], p);
        SceneCameraShot shot;
        shot.position = Vec3(Require(s, p, "Position", "an array of 3 numbers [x, y, z]"), Sub(p, "Position"));
        shot.angle = Vec3(Require(s, p, "Angle", "an array of 3 angles in degrees [x, y, z]"), Sub(p, "Angle"));
        d.finale.push_back(shot);
    }
}

void ReadPools(const json& root, SceneData& d) {
    const json& pools = Object(Require(root, "", "pools", "an object"), "pools");
    static const char* particles[] = {"Hit", "GetItem", "ItemSet", "Coin"};
    static const char* materials[] = {"Wood", "Stone", "Iron", "Gold", "Coin"};
    const json& p = Object(Require(pools, "pools", "particles", "an object"), "pools.particles");
    for (size_t i = 0; i < 4; ++i) {
        d.particlePool[i] = IntIn(Require(p, "pools.particles", particles[i], "a whole number"),
                                  Sub("pools.particles", particles[i]), 0, MaxPoolCount);
    }
    const json& m = Object(Require(pools, "pools", "materials", "an object"), "pools.materials");
    for (size_t i = 0; i < 5; ++i) {
        d.materialPool[i] = IntIn(Require(m, "pools.materials", materials[i], "a whole number"),
                                  Sub("pools.materials", materials[i]), 0, MaxPoolCount);
    }
    if (const json* s = Find(root, "sectionNumber")) d.sectionNumber = IntIn(*s, "sectionNumber", 1, MaxSections);
    if (const json* pieces = Find(root, "pieces")) {
        Object(*pieces, "pieces");
        if (const json* s = Find(*pieces, "triggerSize")) d.pieceTriggerSize = PositiveVec3(*s, "pieces.triggerSize");
    }
}

void ReadLayers(const json& root, SceneData& d) {
    const json& lc = Object(Require(root, "", "layerCollisions", "an object of layer name to the layers it meets"),
                            "layerCollisions");
    d.layerMatrix.fill(0);
    for (auto it = lc.begin(); it != lc.end(); ++it) {
        std::string p = Sub("layerCollisions", it.key());
        int layer = LayerByName(json(it.key()), p);
        unsigned mask = LayerMask(it.value(), p);
        d.layerMatrix[static_cast<size_t>(layer)] |= mask;
        for (int b = 0; b < Layers::Count; ++b) {
            if (mask & Layers::Mask(b)) d.layerMatrix[static_cast<size_t>(b)] |= Layers::Mask(layer);
        }
    }
}

void ReadTuning(const json& root, SceneData& d) {
    const json* tuning = Find(root, "tuning");
    if (!tuning) return;
    Object(*tuning, "tuning");
    for (auto it = tuning->begin(); it != tuning->end(); ++it) {
        std::string p = Sub("tuning", it.key());
        const TuningField* f = TuningByName(it.key());
        if (!f) {
            std::string names;
            for (const TuningField& t : TuningFields()) names += (names.empty() ? "" : ", ") + std::string(t.name);
            throw BadField("field \"" + p + "\": expected one of the tuning fields (" + names + ")");
        }
        CheckTuningValue(*f, it.value(), p);
        d.tuning.emplace_back(it.key(), it.value());
    }
}

}  // namespace

std::string GameSceneLoader::DefaultPath() { return std::string(HAULERS_DATA_DIR) + "/scenes/game.json"; }

SceneLoadResult GameSceneLoader::LoadFile(const std::string& path) {
    std::string text;
    std::string problem;
    if (!ReadRegularFile(path, MaxSceneFileBytes, text, problem)) {
        return {std::nullopt, "scene file \"" + path + "\": " + problem + ": expected a readable JSON file"};
    }
    return LoadText(text, path);
}

SceneLoadResult GameSceneLoader::LoadText(const std::string& text, const std::string& file) {
    std::string prefix = "scene file \"" + file + "\": ";
    if (!JsonDepthWithin(text)) {
        return {std::nullopt, prefix + "nests arrays and objects more than " + std::to_string(MaxJsonDepth) +
                                  " deep: expected the scene's few levels"};
    }
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        return {std::nullopt, prefix + "not valid JSON (at byte " + std::to_string(e.byte) + "): expected a JSON object"};
    } catch (const json::exception&) {
        // The reader's other refusal: a number too large for a double.
        return {std::nullopt, prefix + "holds a number too large to read: expected numbers within the range of a double"};
    }
    if (!root.is_object()) return {std::nullopt, prefix + "expected a JSON object at the top, got " + Describe(root)};
    SceneData d;
    d.file = file;
    try {
        ReadArena(root, d);
        ReadHomes(root, d);
        ReadCharacters(root, d);
        ReadMissiles(root, d);
        ReadCamera(root, d);
        ReadPools(root, d);
        ReadLayers(root, d);
        ReadTuning(root, d);
    } catch (const BadField& e) {
        return {std::nullopt, prefix + e.what()};
    }
    return {std::move(d), {}};
}

void GameSceneLoader::ApplyTuning(const SceneData& data, GameDataEditor& record) {
    record.Position.clear();
    record.Angle.clear();
    for (const SceneCameraShot& shot : data.finale) {
        record.Position.push_back(shot.position);
        record.Angle.push_back(shot.angle);
    }
    for (const auto& [name, value] : data.tuning) {
        const TuningField* f = TuningByName(name);
        if (!f) continue;  // checked at load
        switch (f->kind) {
            case Kind::Float: record.*(f->f) = value.get<float>(); break;
            case Kind::Int: record.*(f->i) = value.get<int>(); break;
            case Kind::Vectors: {
                std::vector<Vector3>& out = record.*(f->v);
                out.clear();
                for (const json& e : value) out.emplace_back(e[0].get<float>(), e[1].get<float>(), e[2].get<float>());
                break;
            }
        }
    }
}
