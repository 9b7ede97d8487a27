/*
 * Loads the game scene from a JSON file into a SceneData, and later copies its tuning part into a
 * GameDataEditor record. LoadFile reads the text under a size limit and passes it to LoadText,
 * which checks the nesting depth, parses, and runs one reader per section over the same root and
 * the same SceneData. A reader that meets a bad value throws BadField, which LoadText turns into
 * an error string, so callers get either full data or a message. ApplyTuning is a separate step
 * that expects data which has been through those checks, since it does not report problems itself.
 */
#include "scenes/GameSceneLoader.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "core/GameDataEditor.h"
#include "core/TuningFields.h"
#include "navigation/MyDetect.h"
#include "navigation/MyPathfinder.h"
#include "platform/io/JsonDepth.h"
#include "platform/io/JsonFailurePath.h"
#include "platform/io/RegularFile.h"
#include "scenes/GameSceneBands.h"
#include "scenes/GameSceneFields.h"
#include "world/MaterialKindTable.h"

using nlohmann::json;
using Tuning::HomeCount;
using namespace SceneFields;

namespace {

constexpr int FieldPointCount = 8;
constexpr int BotNameCount = 7;
constexpr int MaxSections = 8;
constexpr int MaxPoolCount = 4096;
// Bounds that keep a file from asking for more than the machine can build: the shipped arena is
// 64 x 70 with 8 obstacles, 8 missiles and 2 finale shots.
constexpr double MinFloorSide = 20;
constexpr double MaxFloorSide = 200;
constexpr size_t MaxObstacles = 1000;
constexpr size_t MaxMissiles = 256;
// 16 shifted left by 20 bits is 16,777,216 bytes, or 16 MiB; LoadFile passes it to the file reader
// as the limit.
constexpr size_t MaxSceneFileBytes = 16u << 20;

// ---- Sections of the file ----

void ReadArena(const json& root, SceneData& d) {
    // Require proves that the member is there and Object that it is an object, so the lookups
    // below can rely on both. The same nesting opens most sections.
    const json& arena = Object(Require(root, "", "arena", "an object"), "arena");
    const json& floor = Object(Require(arena, "arena", "floor", "an object"), "arena.floor");
    const json& size = Require(floor, "arena.floor", "size", "an array of 2 sizes [x, z]");
    if (!size.is_array() || size.size() != 2) Fail("arena.floor.size", "an array of 2 sizes [x, z]", &size);
    d.floorSize = {NumberIn(size[0], "arena.floor.size[0]", MinFloorSide, MaxFloorSide),
                   NumberIn(size[1], "arena.floor.size[1]", MinFloorSide, MaxFloorSide)};
    // The kind is checked by the inner Array call, because ArrayUpTo lets a value that is not an
    // array through.
    const json& obstacles = ArrayUpTo(Array(Require(arena, "arena", "obstacles", "an array of obstacles"),
                                            "arena.obstacles", "an array of obstacles"),
                                      "arena.obstacles", MaxObstacles, "an array of obstacles");
    for (size_t i = 0; i < obstacles.size(); ++i) {
        std::string p = Entry("arena.obstacles", i);
        const json& o = Object(obstacles[i], p);
        SceneObstacle ob;
        const json* name = Find(o, "name");
        if (name && !name->is_string()) Fail(Member(p, "name"), "a string", name);
        // An obstacle without a name is called after its index, counted from 0, so the fourth
        // entry becomes Obstacle3. Names are not checked for duplicates.
        ob.name = name ? name->get<std::string>() : "Obstacle" + std::to_string(i);
        ob.position = Vec3(Require(o, p, "position", "an array of 3 numbers [x, y, z]"), Member(p, "position"));
        ob.size = PositiveVec3(Require(o, p, "size", "an array of 3 sizes [x, y, z]"), Member(p, "size"));
        ob.rotationY = Optional(o, p, "rotationY", 0, -360, 360);
        d.obstacles.push_back(ob);
    }
}

void ReadHomes(const json& root, SceneData& d) {
    const json& homes = Require(root, "", "homes", "an array of 8 homes");
    // The count must match HomeCount exactly, neither fewer nor more; the 8 in the message is
    // plain text and has to be changed by hand if HomeCount changes.
    if (!homes.is_array() || homes.size() != HomeCount) Fail("homes", "an array of 8 homes", &homes);
    for (size_t i = 0; i < homes.size(); ++i) {
        std::string p = Entry("homes", i);
        const json& h = Object(homes[i], p);
        SceneHome home;
        const char* v3 = "an array of 3 numbers [x, y, z]";
        home.position = Vec3(Require(h, p, "position", v3), Member(p, "position"));
        home.rotationY = Optional(h, p, "rotationY", 0, -360, 360);
        const json& target = Object(Require(h, p, "target", "an object"), Member(p, "target"));
        std::string tp = Member(p, "target");
        home.targetPosition = Vec3(Require(target, tp, "position", v3), Member(tp, "position"));
        // Without a size in the file, the target keeps the one SceneHome starts with.
        if (const json* s = Find(target, "size")) home.targetSize = PositiveVec3(*s, Member(tp, "size"));
        home.homePoint = Vec3(Require(h, p, "homePoint", v3), Member(p, "homePoint"));
        home.victoryPoint = Vec3(Require(h, p, "victoryPoint", v3), Member(p, "victoryPoint"));
        // The target, the home point and the victory point must lie inside the play area. The
        // home's own position is held to the coordinate range alone.
        InsideBound(home.targetPosition, Member(tp, "position"));
        InsideBound(home.homePoint, Member(p, "homePoint"));
        InsideBound(home.victoryPoint, Member(p, "victoryPoint"));
        // The limit is a squared distance, so it stands for 0.01 units: points 0.005 apart give
        // 0.000025 and are refused, points 0.02 apart give 0.0004 and pass. Facing from one point
        // to the other needs a direction, which two equal points do not have.
        if (Math::SqrMagnitude(home.victoryPoint - home.homePoint) < 1e-4f) {
            throw BadField(
                "field \"" + Member(p, "victoryPoint") +
                "\": expected a point apart from the home point (the character faces from one to the other)");
        }
        d.homes.push_back(home);
    }
    if (const json* layout = Find(root, "homeLayout")) {
        Object(*layout, "homeLayout");
        // Each setting is its own fallback, so a member left out keeps the default that SceneData
        // was made with. The camera and character settings are read in the same way.
        d.bunkerSize = Optional(*layout, "homeLayout", "bunkerSize", d.bunkerSize, 0.5f, 10);
        d.indicatorHeight = Optional(*layout, "homeLayout", "indicatorHeight", d.indicatorHeight, 0, 20);
        d.labelHeight = Optional(*layout, "homeLayout", "labelHeight", d.labelHeight, 0, 20);
    }
    const json& points = Require(root, "", "fieldPoints", "an array of 8 [x, y, z] points");
    if (!points.is_array() || points.size() != FieldPointCount)
        Fail("fieldPoints", "an array of 8 [x, y, z] points", &points);
    for (size_t i = 0; i < points.size(); ++i) d.fieldPoints.push_back(Vec3(points[i], Entry("fieldPoints", i)));
}

void ReadCharacters(const json& root, SceneData& d) {
    const json& ch = Object(Require(root, "", "characters", "an object"), "characters");
    const json& colors = Require(ch, "characters", "colors", "an array of 8 colours");
    // At least one colour per home is needed, and extra ones are kept, up to MaxListEntries. This
    // differs from the homes and field points, whose counts must match exactly.
    if (!colors.is_array() || colors.size() < HomeCount) Fail("characters.colors", "an array of 8 colours", &colors);
    ArrayUpTo(colors, "characters.colors", MaxListEntries, "an array of 8 colours");
    for (size_t i = 0; i < colors.size(); ++i)
        d.characterColors.push_back(ColorOf(colors[i], Entry("characters.colors", i)));
    if (const json* names = Find(ch, "botNames")) {
        const char* e = "an array of 7 names";
        // The list may be left out, which leaves botNames empty, but a list that is given must
        // hold exactly BotNameCount names, none of them empty.
        if (!names->is_array() || names->size() != BotNameCount) Fail("characters.botNames", e, names);
        for (size_t i = 0; i < names->size(); ++i) {
            const json& n = (*names)[i];
            if (!n.is_string() || n.get<std::string>().empty()) Fail(Entry("characters.botNames", i), "a name", &n);
            d.botNames.push_back(n.get<std::string>());
        }
    }
    d.characterRadius = Optional(ch, "characters", "radius", d.characterRadius, 0.2f, 1.5f);
    // The radius has to be read before this line, because it sets the least height the file may
    // give: a radius of 0.5 asks for a height of at least 1. This keeps the character no shorter
    // than it is wide.
    d.characterHeight = Optional(ch, "characters", "height", d.characterHeight, 2 * d.characterRadius, 4);
    // Unless the file says otherwise, the bots keep the settings their components are made with.
    const MyDetect::Wiring eyes;
    const MyPathfinder::Wiring paths;
    d.detectRadius = eyes.radius;
    d.targetCheckFrequency = eyes.targetCheckFrequency;
    d.targetLayerMask = eyes.targetLayerMask;
    d.obstacleMask = eyes.obstacleMask;
    d.distanceToWaypointThreshold = paths.distanceToWaypointThreshold;
    d.closestPointThreshold = paths.closestPointThreshold;
    if (const json* ai = Find(ch, "ai")) {
        std::string p = "characters.ai";
        Object(*ai, p);
        d.detectRadius = Optional(*ai, p, "radius", d.detectRadius, MinDetectRadius, MaxDetectRadius);
        d.targetCheckFrequency =
            Optional(*ai, p, "targetCheckFrequency", d.targetCheckFrequency, 0, MaxTargetCheckSeconds);
        // An empty array is not the same as a missing one: it sets the mask to 0, while a missing
        // member keeps the component's own mask.
        if (const json* m = Find(*ai, "targetLayers")) d.targetLayerMask = LayerMask(*m, Member(p, "targetLayers"));
        if (const json* m = Find(*ai, "obstacleLayers")) d.obstacleMask = LayerMask(*m, Member(p, "obstacleLayers"));
        d.distanceToWaypointThreshold =
            Optional(*ai, p, "distanceToWaypointThreshold", d.distanceToWaypointThreshold, 0.05f, 10);
        d.closestPointThreshold = Optional(*ai, p, "closestPointThreshold", d.closestPointThreshold, 0.1f, 50);
    }
}

void ReadMissiles(const json& root, SceneData& d) {
    const json& turret = Object(Require(root, "", "turret", "an object"), "turret");
    d.turretPosition =
        Vec3(Require(turret, "turret", "position", "an array of 3 numbers [x, y, z]"), "turret.position");
    if (const json* s = Find(turret, "size")) d.turretSize = PositiveVec3(*s, "turret.size");
    const json& missiles = Object(Require(root, "", "missiles", "an object"), "missiles");
    d.missileHeight = NumberIn(Require(missiles, "missiles", "height", "a number"), "missiles.height", 1, 200);
    const json& items = Require(missiles, "missiles", "items", "an array of at least 1 missile");
    // The empty list is refused here, before ArrayUpTo checks the upper limit, so at least one
    // missile is certain once this section has been read.
    if (!items.is_array() || items.empty()) Fail("missiles.items", "an array of at least 1 missile", &items);
    ArrayUpTo(items, "missiles.items", MaxMissiles, "an array of missiles");
    for (size_t i = 0; i < items.size(); ++i) {
        std::string p = Entry("missiles.items", i);
        const json& m = Object(items[i], p);
        SceneMissile ms;
        const json& pos = Require(m, p, "position", "an array of 2 numbers [x, z]");
        if (!pos.is_array() || pos.size() != 2) Fail(Member(p, "position"), "an array of 2 numbers [x, z]", &pos);
        // The file gives two numbers, x and z, and the height is set to 0: [3, -2] becomes (3, 0,
        // -2).
        ms.localPosition = {Number(pos[0], Entry(Member(p, "position"), 0)), 0,
                            Number(pos[1], Entry(Member(p, "position"), 1))};
        // The landing height is zero or negative, whereas the missiles' shared height above is at
        // least 1.
        ms.landingHeight = NumberIn(Require(m, p, "landingHeight", "a number"), Member(p, "landingHeight"), -200, 0);
        d.missiles.push_back(ms);
    }
}

void ReadCamera(const json& root, SceneData& d) {
    const json& cam = Object(Require(root, "", "camera", "an object"), "camera");
    d.camera.distance = Optional(cam, "camera", "distance", d.camera.distance, 1, 200);
    d.camera.lerpTime = Optional(cam, "camera", "lerpTime", d.camera.lerpTime, 0.01f, 60);
    d.camera.lerpSpeed = Optional(cam, "camera", "lerpSpeed", d.camera.lerpSpeed, 0, 100);
    if (const json* a = Find(cam, "angle")) d.camera.angle = Vec3(*a, "camera.angle");
    const json& shots = Require(cam, "camera", "finale", "an array of 2 camera shots");
    // Two shots are the least, and more are accepted up to MaxListEntries. The order in the file
    // is kept in d.finale and again by ApplyTuning.
    if (!shots.is_array() || shots.size() < 2) Fail("camera.finale", "an array of at least 2 camera shots", &shots);
    ArrayUpTo(shots, "camera.finale", MaxListEntries, "an array of camera shots");
    for (size_t i = 0; i < shots.size(); ++i) {
        std::string p = Entry("camera.finale", i);
        const json& s = Object(shots[i], p);
        SceneCameraShot shot;
        // The keys Position and Angle start with a capital here, unlike those of the other
        // sections, and JSON member names are case-sensitive.
        shot.position = Vec3(Require(s, p, "Position", "an array of 3 numbers [x, y, z]"), Member(p, "Position"));
        shot.angle = Vec3(Require(s, p, "Angle", "an array of 3 angles in degrees [x, y, z]"), Member(p, "Angle"));
        d.finale.push_back(shot);
    }
}

void ReadPools(const json& root, SceneData& d) {
    const json& pools = Object(Require(root, "", "pools", "an object"), "pools");
    // The order of the names fixes the slots: Hit fills particlePool[0] and Coin fills
    // particlePool[3]. The loop below runs over the pool's size, so the pool must not have more
    // entries than this list.
    static const char* particles[] = {"Hit", "GetItem", "ItemSet", "Coin"};
    const json& p = Object(Require(pools, "pools", "particles", "an object"), "pools.particles");
    for (size_t i = 0; i < d.particlePool.size(); ++i) {
        d.particlePool[i] = IntIn(Require(p, "pools.particles", particles[i], "a whole number"),
                                  Member("pools.particles", particles[i]), 0, MaxPoolCount);
    }
    const json& m = Object(Require(pools, "pools", "materials", "an object"), "pools.materials");
    std::string kinds;
    // Slot i belongs to MaterialKinds[i], so the order of that table decides which pool a count
    // goes to. Each kind must be present in the file; a count of 0 is allowed. The names gathered
    // in kinds serve the message further down.
    for (size_t i = 0; i < d.materialPool.size(); ++i) {
        const std::string name(MaterialKinds[i].name);
        kinds += (i ? ", " : "") + name;
        d.materialPool[i] = IntIn(Require(m, "pools.materials", name, "a whole number"),
                                  Member("pools.materials", name), 0, MaxPoolCount);
    }
    // A pool for a kind the game does not know would be dropped without a word.
    for (auto it = m.begin(); it != m.end(); ++it) {
        bool known = false;
        for (const MaterialKindInfo& kind : MaterialKinds) known = known || kind.name == it.key();
        if (!known) {
            throw BadField("field \"" + Member("pools.materials", it.key()) +
                           "\": expected one of the material kinds (" + kinds + ")");
        }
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
    // Cleared first, so that layers meet only where the file says so; a pair that is not listed
    // stays apart.
    d.layerMatrix.fill(0);
    for (auto it = lc.begin(); it != lc.end(); ++it) {
        std::string p = Member("layerCollisions", it.key());
        // The key is wrapped as a JSON string so that it goes through the same name check as the
        // entries of the list.
        int layer = LayerByName(json(it.key()), p);
        unsigned mask = LayerMask(it.value(), p);
        d.layerMatrix[static_cast<size_t>(layer)] |= mask;
        // Mirrors each pair to keep the matrix symmetric. If layer 2 lists layer 5, row 2 gets bit
        // 5 above and row 5 gets bit 2 here, so a pair needs to be listed just once, and listing
        // it from both sides does no harm. Rows are joined with OR because an earlier key may
        // already have set bits in them.
        for (int b = 0; b < Layers::Count; ++b) {
            if (mask & Layers::Mask(b)) d.layerMatrix[static_cast<size_t>(b)] |= Layers::Mask(layer);
        }
    }
}

void ReadTuning(const json& root, SceneData& d) {
    if (const json* tuning = Find(root, "tuning")) d.tuning = TuningOverrides(*tuning, "tuning");
}

// The game's read-only data. An installed game (or a package unpacked anywhere) finds it beside
// its binary, <prefix>/share/haulers for <prefix>/bin/haulers; a developer's build falls back to
// the data/ folder of the checkout it was built from. The browser build packs it at a fixed path.
std::string GameDataFolder() {
#if defined(HAULERS_DATA_FROM_BIN) && !defined(__EMSCRIPTEN__)
    std::error_code ec;
    // With an error code passed in, a failed read does not throw; it sets ec and gives an empty
    // path, which the tests below look at.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // Normalising folds the dots in the text of the path: /usr/bin joined with ../share/haulers
    // becomes /usr/share/haulers.
    std::filesystem::path installed = (exe.parent_path() / HAULERS_DATA_FROM_BIN).lexically_normal();
    // The first failure has to be tested before is_directory, which writes to the same ec. Looking
    // for the scenes folder inside, and not just the folder itself, keeps an unrelated folder of
    // that name from being taken.
    if (!ec && std::filesystem::is_directory(installed / "scenes", ec)) return installed.string();
#ifndef HAULERS_DATA_DIR
    // No fallback: name the place it should be, for the message.
    if (!exe.empty()) return installed.string();
#endif
#endif
#ifdef HAULERS_DATA_DIR
    return HAULERS_DATA_DIR;
#else
    // A relative path, so it is resolved against the working directory of the process.
    return "data";
#endif
}

}  // namespace

std::string GameSceneLoader::DefaultPath() { return GameDataFolder() + "/scenes/game.json"; }

SceneLoadResult GameSceneLoader::LoadFile(const std::string& path) {
    std::string text;
    std::string problem;
    // A failed read comes back as a SceneLoadResult with the reason in its error, in the same form
    // as a bad field, so callers have one kind of failure to handle.
    if (!ReadRegularFile(path, MaxSceneFileBytes, text, problem)) {
        return {std::nullopt, "scene file \"" + path + "\": " + problem + ": expected a readable JSON file"};
    }
    return LoadText(text, path);
}

SceneLoadResult GameSceneLoader::LoadText(const std::string& text, const std::string& file) {
    std::string prefix = "scene file \"" + file + "\": ";
    // Checked on the raw text, before the parser builds a tree from it, so that nesting depth is
    // limited before any code has to walk the levels.
    if (!JsonDepthWithin(text)) {
        return {std::nullopt, prefix + "nests arrays and objects more than " + std::to_string(MaxJsonDepth) +
                                  " deep: expected the scene's few levels"};
    }
    json root;
    try {
        // The order of the handlers below matters: parse_error derives from json::exception, so
        // the general handler would catch syntax errors too if it came first.
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        return {std::nullopt,
                prefix + "not valid JSON (at byte " + std::to_string(e.byte) + "): expected a JSON object"};
    } catch (const json::exception&) {
        // The reader's other refusal: a number too large for a double.
        return {std::nullopt,
                prefix + CheckedJson::Expected(JsonFailurePath(text), "a number within the range of a double") +
                    ", got a number too large to read"};
    }
    if (!root.is_object())
        return {std::nullopt, prefix + "expected a JSON object at the top, got " + CheckedJson::Kind(root)};
    // Filled section by section, and local until the end: when a reader throws, the sections
    // already read are dropped with it and the caller gets no partial scene.
    SceneData d;
    d.file = file;
    // Only BadField is caught here. A reader therefore has to check a value's kind before calling
    // get on it, since the JSON library's own type error would pass this handler and leave
    // LoadText.
    try {
        ReadArena(root, d);
        ReadHomes(root, d);
        ReadCharacters(root, d);
        ReadMissiles(root, d);
        ReadCamera(root, d);
        ReadPools(root, d);
        ReadLayers(root, d);
        ReadTuning(root, d);
        ReadBands(root, d);
    } catch (const BadField& e) {
        return {std::nullopt, prefix + e.what()};
    }
    return {std::move(d), {}};
}

void GameSceneLoader::ApplyTuning(const SceneData& data, GameDataEditor& record) {
    // Both lists are emptied first, so applying a scene again replaces the finale shots instead of
    // adding to them. They are filled in step, so Position[i] and Angle[i] belong to the same
    // shot.
    record.Position.clear();
    record.Angle.clear();
    for (const SceneCameraShot& shot : data.finale) {
        record.Position.push_back(shot.position);
        record.Angle.push_back(shot.angle);
    }
    for (const auto& [name, value] : data.tuning) {
        if (const Tuning::Field* f = Tuning::ByName(name)) Tuning::Apply(*f, value, record);  // checked at load
    }
    // These values are copied whether or not the file has an ai object, because ReadCharacters
    // fills them from the component defaults first.
    record.Sight = BotSight{data.detectRadius, data.targetCheckFrequency, data.targetLayerMask};
    // The record as it stands is the scene's own tuning; the bands tune later levels apart.
    record.SetBands(data.bands);
}
