// The scene file: the shipped file loads, and every kind of bad field is refused with one line that
// names the file, the field and what was expected.
#include <gtest/gtest.h>

#include <cstdio>
#include <sys/stat.h>

#include "core/GameDataEditor.h"
#include "navigation/MyDetect.h"
#include "navigation/MyPathfinder.h"
#include "scenes/GameSceneLoader.h"
#include "support/BadSceneFile.h"

using nlohmann::json;

// Loads the real scene file from its default path and checks what other code leans on: eight homes
// with a field point for each, a colour for each of the eight characters, at least two finale
// shots and some missiles. A failed load prints the loader's own message and ends the test,
// because r.data must not be dereferenced without a scene.
TEST(GameSceneLoader, ShippedFileLoads) {
    SceneLoadResult r = GameSceneLoader::LoadFile(GameSceneLoader::DefaultPath());
    ASSERT_TRUE(r.data) << r.error;
    const SceneData& d = *r.data;
    EXPECT_EQ(d.homes.size(), 8u);
    EXPECT_EQ(d.fieldPoints.size(), 8u);
    EXPECT_GE(d.characterColors.size(), 8u);
    EXPECT_GE(d.finale.size(), 2u);
    EXPECT_FALSE(d.missiles.empty());
    // The matrix is symmetric and characters meet what they must touch.
    for (int a = 0; a < Layers::Count; ++a) {
        for (int b = 0; b < Layers::Count; ++b) {
            // Row a holds one bit per layer, so bit b of row a must equal bit a of row b. If row 2
            // had bit 5 set and row 5 had bit 2 clear, whether the pair collides would depend on
            // which layer was asked first.
            EXPECT_EQ((d.layerMatrix[a] >> b) & 1u, (d.layerMatrix[b] >> a) & 1u) << a << " " << b;
        }
    }
    // Only the Character row is read here. The symmetry checked above means the other layers' rows
    // agree with it.
    for (int layer : {Layers::MaterialObject, Layers::Coin, Layers::Home, Layers::Missile, Layers::Static}) {
        EXPECT_TRUE(d.layerMatrix[Layers::Character] & Layers::Mask(layer)) << layer;
    }
    // Carried pieces and ragdoll bones touch nothing a character reacts to.
    for (int layer : {Layers::Character, Layers::StunCharacter, Layers::MaterialObject, Layers::Coin, Layers::Home}) {
        // A bit set here would let a carried piece or a loose bone push a character, or be picked
        // up or counted by a home as if it lay on the field.
        EXPECT_FALSE(d.layerMatrix[Layers::NoMaterialObject] & Layers::Mask(layer)) << layer;
    }
}

// Follows values from the JSON through LoadText into SceneData and then through ApplyTuning into a
// fresh GameDataEditor, so a field lost at either step shows up here.
TEST(GameSceneLoader, TuningOverridesAndFinaleReachTheRecord) {
    json j = ShippedSceneJson();
    // Replaces the whole tuning object rather than adding to it. Overrides in the shipped file are
    // gone, which is why SectionMaterialNumber can be expected at its default of 10 below.
    j["tuning"] = {{"GameTime", 42.5}, {"CharacterNumber", 5}, {"CoinNumber", 3}};
    SceneLoadResult r = GameSceneLoader::LoadText(j.dump(), "t.json");
    ASSERT_TRUE(r.data) << r.error;
    GameDataEditor record;
    GameSceneLoader::ApplyTuning(*r.data, record);
    EXPECT_FLOAT_EQ(record.GameTime, 42.5f);
    EXPECT_EQ(record.CharacterNumber, 5);
    EXPECT_EQ(record.CoinNumber, 3);
    EXPECT_EQ(record.SectionMaterialNumber, 10);  // untouched fields keep their defaults
    // The size check has to stop the test on failure, since the next line indexes shot 1 in both
    // lists. The loader refuses fewer than two finale shots, so that index exists once the sizes
    // agree.
    ASSERT_EQ(record.Position.size(), r.data->finale.size());
    EXPECT_EQ(record.Angle[1], r.data->finale[1].angle);
}

// One way to spoil the scene and the words its refusal must contain. The mutation is a plain
// function pointer, so the lambdas in the table cannot capture anything and must build their bad
// value from the json they are handed.
struct BadCase {
    const char* what;
    void (*mutate)(json&);
    const char* field;     // the field the message must name
    const char* expected;  // a piece of what it must say was expected
};

class GameSceneLoaderBad : public ::testing::TestWithParam<BadCase> {};

// Starts from a fresh copy of the shipped scene for each case and spoils one thing in it, so the
// refusal can only come from that change. The shipped file must itself load, or the cases would be
// refused for some other reason.
TEST_P(GameSceneLoaderBad, OneLineNamingFileFieldAndExpectation) {
    json j = ShippedSceneJson();
    GetParam().mutate(j);
    EXPECT_TRUE(SceneRefused(j, GetParam().field, GetParam().expected));
}

// The paths count from 0 and some depend on the shipped file: Water is appended to the Character
// row and expected at index 6, so that row must list exactly six layers. Adding a layer there
// means changing this case. Several numbers sit just past a type's range: 2147483648 is one above
// the largest 32-bit int, and 18446744073709551615 would turn into -1 if it were narrowed to a
// signed integer before the range check.
INSTANTIATE_TEST_SUITE_P(
    Fields, GameSceneLoaderBad,
    ::testing::Values(
        BadCase{"missing homes", [](json& j) { j.erase("homes"); }, "homes", "but it is missing"},
        BadCase{"seven homes", [](json& j) { j["homes"].erase(7); }, "homes", "an array of 8 homes"},
        BadCase{"point as text", [](json& j) { j["homes"][2]["homePoint"] = "here"; }, "homes[2].homePoint",
                "an array of 3 numbers"},
        BadCase{"home point outside the play area",
                [](json& j) {
                    // Three bare numbers in braces become a JSON array, so this is a well-formed
                    // point. Only its place is wrong: 40 units from the centre along x.
                    j["homes"][5]["homePoint"] = {40, 0, 0};
                },
                "homes[5].homePoint", "inside the play area"},
        BadCase{"victory point on the home point",
                [](json& j) { j["homes"][1]["victoryPoint"] = j["homes"][1]["homePoint"]; }, "homes[1].victoryPoint",
                "apart from the home point"},
        BadCase{"negative obstacle size",
                [](json& j) {
                    // Only the height is negative, so a check that looked at the first size alone
                    // would let it through.
                    j["arena"]["obstacles"][0]["size"] = {1, -2, 1};
                },
                "arena.obstacles[0].size", "sizes above 0"},
        BadCase{"colour out of range",
                [](json& j) {
                    // Red is 2 where 1 is the most; the other two channels are valid.
                    j["characters"]["colors"][3] = {2, 0, 0};
                },
                "characters.colors[3]", "from 0 to 1"},
        BadCase{"one finale shot", [](json& j) { j["camera"]["finale"].erase(1); }, "camera.finale",
                "at least 2 camera shots"},
        BadCase{"no missiles", [](json& j) { j["missiles"]["items"] = json::array(); }, "missiles.items",
                "at least 1 missile"},
        BadCase{"pool count fraction", [](json& j) { j["pools"]["materials"]["Gold"] = 2.5; }, "pools.materials.Gold",
                "a whole number"},
        BadCase{"pool of a kind left out", [](json& j) { j["pools"]["materials"].erase("Iron"); },
                "pools.materials.Iron", "but it is missing"},
        BadCase{"pool of a kind the game lacks", [](json& j) { j["pools"]["materials"]["Diamond"] = 10; },
                "pools.materials.Diamond", "one of the material kinds (Wood, Stone, Iron, Gold, Coin)"},
        BadCase{"unknown layer", [](json& j) { j["layerCollisions"]["Character"].push_back("Water"); },
                "layerCollisions.Character[6]", "a layer name"},
        BadCase{"unknown tuning field", [](json& j) { j["tuning"]["GameTme"] = 30; }, "tuning.GameTme",
                "one of the tuning fields"},
        BadCase{"tuning int as float", [](json& j) { j["tuning"]["CharacterNumber"] = 4.5; }, "tuning.CharacterNumber",
                "a whole number from 1 to 8"},
        BadCase{"tuning zero respawn timer", [](json& j) { j["tuning"]["RespawnTimer"] = 0; }, "tuning.RespawnTimer",
                "from 1"},
        BadCase{"tuning camera shots too few",
                [](json& j) {
                    // The outer braces are the list and the inner ones a point, so this is a
                    // single valid camera position where two are needed.
                    j["tuning"]["Position"] = {{0, 1, 2}};
                },
                "tuning.Position", "at least 2"},
        BadCase{"flat piece trigger",
                [](json& j) {
                    // Zero itself must be refused, not just negative sizes.
                    j["pieces"]["triggerSize"] = {2, 0, 2};
                },
                "pieces.triggerSize", "3 sizes above 0"},
        BadCase{"too many sections", [](json& j) { j["sectionNumber"] = 9; }, "sectionNumber", "from 1 to 8"},
        BadCase{"floor beyond an int", [](json& j) { j["arena"]["floor"]["size"][0] = 2147483648.0; },
                "arena.floor.size[0]", "from 20 to 200"},
        BadCase{"floor beyond any arena", [](json& j) { j["arena"]["floor"]["size"][1] = 1e30; }, "arena.floor.size[1]",
                "from 20 to 200"},
        BadCase{"position beyond a float", [](json& j) { j["turret"]["position"][2] = 1e300; }, "turret.position[2]",
                "from -1000 to 1000"},
        BadCase{"too many obstacles",
                [](json& j) {
                    // A copy, taken before the list is emptied on the next line; a reference would
                    // be left dangling. It also keeps the obstacle valid, so the count is the only
                    // thing wrong.
                    json one = j["arena"]["obstacles"][4];
                    j["arena"]["obstacles"] = json::array();
                    // 1001 is one more than the 1000 allowed.
                    for (int i = 0; i < 1001; ++i) j["arena"]["obstacles"].push_back(one);
                },
                "arena.obstacles", "at most 1000"},
        BadCase{"too many missiles",
                [](json& j) {
                    json one = j["missiles"]["items"][0];
                    // The copies go on top of the shipped missiles. With at least one already
                    // there the list reaches 257 or more, past the limit of 256 however many the
                    // file ships.
                    for (int i = 0; i < 256; ++i) j["missiles"]["items"].push_back(one);
                },
                "missiles.items", "at most 256"},
        BadCase{"pool count that wraps", [](json& j) { j["pools"]["materials"]["Gold"] = 18446744073709551615ull; },
                "pools.materials.Gold", "from 0 to 4096"},
        BadCase{"tuning count that wraps", [](json& j) { j["tuning"]["CoinNumber"] = 18446744073709551615ull; },
                "tuning.CoinNumber", "from 0 to 1000000"}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "missing homes" becomes
        // "missing_homes". Names must also be unique within the suite: two descriptions that
        // differ only in punctuation would collide.
        std::string n = info.param.what;
        // Taken by reference so the replacement changes n. The cast matters because isalnum is
        // undefined for a negative char.
        for (char& c : n)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });

// The reader stops at such a number before any field is checked; the message still names it.
TEST(GameSceneLoader, ANumberBeyondADoubleIsRefusedWithTheFileAndTheField) {
    struct Case {
        const char* text;
        const char* field;
    };
    // The numbers are written as text because no double can hold them; the largest is about
    // 1.8e308, so even 2e308 is too big. The paths make the reader keep count across finished
    // siblings: in the last case "a" closes, [0] is c[0], and the bad number is the first element
    // of the next list, c[1][0].
    for (Case c : {Case{"{\"arena\":1e400}", "field \"arena\""},
                   Case{"{\"homes\":[{\"x\":1},{\"position\":[1,-1e999]}]}", "field \"homes[1].position[1]\""},
                   Case{"{\"a\":{\"b\":[]},\"c\":[[0],[2e308]]}", "field \"c[1][0]\""}}) {
        SceneLoadResult r = GameSceneLoader::LoadText(c.text, "huge.json");
        ASSERT_FALSE(r.data);
        EXPECT_NE(r.error.find("\"huge.json\""), std::string::npos) << r.error;
        EXPECT_NE(r.error.find(c.field), std::string::npos) << r.error;
        EXPECT_NE(r.error.find("too large"), std::string::npos) << r.error;
    }
}

TEST(GameSceneLoader, NestingDeeperThanAnySceneIsRefusedBeforeItIsRead) {
    json j = ShippedSceneJson();
    std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // dump writes no spaces, so the key appears as "colors":[ which is 10 characters long. Adding
    // 10 lands just inside the bracket, and the trailing comma keeps the text valid JSON, leaving
    // depth as the reason to refuse it.
    std::string text = j.dump();
    text.replace(text.find("\"colors\":[") + 10, 0, deep + ",");
    SceneLoadResult r = GameSceneLoader::LoadText(text, "deep.json");
    ASSERT_FALSE(r.data);
    EXPECT_NE(r.error.find("more than 64 deep"), std::string::npos) << r.error;
    // Brackets inside strings are text, not nesting.
    j["characters"]["botNames"] = {std::string(200, '['), "b", "c", "d", "e", "f", "g"};
    // Only the text was given the deep nesting, so j is still the shipped scene. One name now
    // holds 200 opening brackets, well over the limit of 64, and the file must load all the same.
    EXPECT_TRUE(GameSceneLoader::LoadText(j.dump(), "names.json").data);
}

// Opening a FIFO to read normally waits until someone opens it to write, and nobody does here. A
// loader that opened the path without first looking at its kind would hang the test instead of
// failing it.
TEST(GameSceneLoader, AFifoInPlaceOfTheFileIsRefusedAtOnce) {
    std::string fifo = testing::TempDir() + "haulers-scene-fifo";
    // Clears a pipe left by an interrupted run, since mkfifo fails when the path already exists.
    std::remove(fifo.c_str());
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    SceneLoadResult r = GameSceneLoader::LoadFile(fifo);
    // Removed before the checks, because a failed ASSERT returns at once and would leave the pipe
    // behind.
    std::remove(fifo.c_str());
    ASSERT_FALSE(r.data);
    EXPECT_NE(r.error.find("not a regular file"), std::string::npos) << r.error;
}

// Three failures at three stages: the file cannot be opened, the text ends in the middle of an
// array, and the text is valid JSON but its top level is a list.
TEST(GameSceneLoader, UnreadableAndMalformedFiles) {
    SceneLoadResult missing = GameSceneLoader::LoadFile("/nonexistent/scene.json");
    ASSERT_FALSE(missing.data);
    EXPECT_NE(missing.error.find("\"/nonexistent/scene.json\""), std::string::npos);
    SceneLoadResult broken = GameSceneLoader::LoadText("{\"arena\": [1, 2", "broken.json");
    ASSERT_FALSE(broken.data);
    EXPECT_NE(broken.error.find("not valid JSON"), std::string::npos) << broken.error;
    SceneLoadResult notObject = GameSceneLoader::LoadText("[1]", "list.json");
    ASSERT_FALSE(notObject.data);
    EXPECT_NE(notObject.error.find("expected a JSON object"), std::string::npos) << notObject.error;
}

// The bots' settings have one default each, their components' own: a file that leaves them out
// gives the bots exactly what a detector and a path follower are made with, and a file that
// sets one changes that one alone.
TEST(GameSceneLoader, BotSettingsTheFileLeavesOutAreTheComponentsOwn) {
    // Default-made wirings supply the expected values, so changing a component's default needs no
    // change here.
    const MyDetect::Wiring eyes;
    const MyPathfinder::Wiring paths;
    json j = ShippedSceneJson();
    j["characters"].erase("ai");
    SceneLoadResult bare = GameSceneLoader::LoadText(j.dump(), "bare.json");
    ASSERT_TRUE(bare.data) << bare.error;
    EXPECT_EQ(bare.data->detectRadius, eyes.radius);
    EXPECT_EQ(bare.data->targetCheckFrequency, eyes.targetCheckFrequency);
    EXPECT_EQ(bare.data->targetLayerMask, eyes.targetLayerMask);
    EXPECT_EQ(bare.data->obstacleMask, eyes.obstacleMask);
    EXPECT_EQ(bare.data->distanceToWaypointThreshold, paths.distanceToWaypointThreshold);
    EXPECT_EQ(bare.data->closestPointThreshold, paths.closestPointThreshold);
    // The record's Sight must carry the same defaults after ApplyTuning, not only the loaded scene
    // data.
    GameDataEditor record;
    GameSceneLoader::ApplyTuning(*bare.data, record);
    ASSERT_TRUE(record.Sight);
    EXPECT_EQ(record.Sight->radius, eyes.radius);

    // The ai object now holds the radius alone. 7.5 is exact in binary, so comparing it with
    // EXPECT_EQ is sound.
    j["characters"]["ai"] = {{"radius", 7.5}};
    SceneLoadResult one = GameSceneLoader::LoadText(j.dump(), "one.json");
    ASSERT_TRUE(one.data) << one.error;
    EXPECT_EQ(one.data->detectRadius, 7.5f);
    EXPECT_EQ(one.data->targetCheckFrequency, eyes.targetCheckFrequency);
}
