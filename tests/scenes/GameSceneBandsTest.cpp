// Level bands in the scene file: each level plays the band that covers it over the scene's own
// values, and every kind of bad band is refused with one line naming the file, the field and what
// was expected.
#include <gtest/gtest.h>

#include "core/GameDataEditor.h"
#include "scenes/GameSceneLoader.h"
#include "support/BadSceneFile.h"

using nlohmann::json;

namespace {

// The scene's own values: AIMoveSpeed 9, detection radius 7, a check every 0.5 s; two bands.
json TwoBands() {
    json j = ShippedSceneJson();
    j["tuning"] = {{"AIMoveSpeed", 9}};
    j["characters"]["ai"]["radius"] = 7;
    j["characters"]["ai"]["targetCheckFrequency"] = 0.5;
    j["characters"]["ai"]["targetLayers"] = {"Character", "MaterialObject"};
    j["bands"] = json::parse(R"([
        {"firstLevel": 8, "tuning": {"AIMoveSpeed": 10, "RespawnNumber": 5}, "ai": {"radius": 12}},
        {"firstLevel": 24, "tuning": {"AIAttackProbability": 60},
         "ai": {"targetCheckFrequency": 0.1, "targetLayers": ["MaterialObject"]}}
    ])");
    return j;
}

}  // namespace

TEST(LevelBands, EachLevelPlaysTheSceneValuesWithItsBandOnTop) {
    SceneLoadResult r = GameSceneLoader::LoadText(TwoBands().dump(), "bands.json");
    ASSERT_TRUE(r.data) << r.error;
    ASSERT_EQ(r.data->bands.size(), 2u);
    GameDataEditor record;
    GameSceneLoader::ApplyTuning(*r.data, record);
    const unsigned both = Layers::Mask(Layers::Character) | Layers::Mask(Layers::MaterialObject);
    struct Case {
        int level;
        float aiSpeed;
        int respawn;
        float attack;
        float radius;
        float check;
        unsigned layers;
    };
    // Out of order on purpose: a later band's values never linger into an earlier level, and a
    // band sets only what it names (the 24 band keeps the scene's speed, not the 8 band's).
    const Case cases[] = {
        {30, 9, 2, 60, 7, 0.1f, Layers::Mask(Layers::MaterialObject)},
        {7, 9, 2, 30, 7, 0.5f, both},
        {8, 10, 5, 30, 12, 0.5f, both},
        {23, 10, 5, 30, 12, 0.5f, both},
        {24, 9, 2, 60, 7, 0.1f, Layers::Mask(Layers::MaterialObject)},
        {0, 9, 2, 30, 7, 0.5f, both},
    };
    for (const Case& c : cases) {
        record.StartLevel(c.level, false);
        EXPECT_FLOAT_EQ(record.AIMoveSpeed, c.aiSpeed) << "level " << c.level;
        EXPECT_EQ(record.RespawnNumber, c.respawn) << "level " << c.level;
        EXPECT_FLOAT_EQ(record.AIAttackProbability, c.attack) << "level " << c.level;
        ASSERT_TRUE(record.Sight);
        EXPECT_FLOAT_EQ(record.Sight->radius, c.radius) << "level " << c.level;
        EXPECT_FLOAT_EQ(record.Sight->targetCheckFrequency, c.check) << "level " << c.level;
        EXPECT_EQ(record.Sight->targetLayerMask, c.layers) << "level " << c.level;
        // The finale shots come from the scene whatever the band.
        EXPECT_EQ(record.Position.size(), r.data->finale.size()) << "level " << c.level;
    }
    // A gold stage plays the scene's own values inside any band.
    record.StartLevel(28, true);
    EXPECT_FLOAT_EQ(record.AIMoveSpeed, 9);
    EXPECT_EQ(record.RespawnNumber, 2);
    EXPECT_FLOAT_EQ(record.Sight->radius, 7);
}

TEST(LevelBands, WithoutBandsTheRecordIsLeftAsItStands) {
    json j = ShippedSceneJson();
    j.erase("bands");
    SceneLoadResult r = GameSceneLoader::LoadText(j.dump(), "plain.json");
    ASSERT_TRUE(r.data) << r.error;
    GameDataEditor record;
    GameSceneLoader::ApplyTuning(*r.data, record);
    record.AIMoveSpeed = 3;  // what a test or a tool set by hand survives a level start
    record.StartLevel(40, false);
    EXPECT_FLOAT_EQ(record.AIMoveSpeed, 3);
}

struct BadBand {
    const char* what;
    const char* bands;     // the "bands" value, as JSON
    const char* field;     // the field the message must name
    const char* expected;  // a piece of what it must say was expected
};

class LevelBandsBad : public ::testing::TestWithParam<BadBand> {};

TEST_P(LevelBandsBad, OneLineNamingFileFieldAndExpectation) {
    json j = ShippedSceneJson();
    j["bands"] = json::parse(GetParam().bands);
    EXPECT_TRUE(SceneRefused(j, GetParam().field, GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Bands, LevelBandsBad,
    ::testing::Values(
        BadBand{"not a list", R"({"firstLevel": 8})", "bands", "an array of level bands"},
        BadBand{"band not an object", R"([8])", "bands[0]", "an object"},
        BadBand{"no first level", R"([{"tuning": {"AIMoveSpeed": 9}}])", "bands[0].firstLevel", "but it is missing"},
        BadBand{"negative first level", R"([{"firstLevel": -1}])", "bands[0].firstLevel", "from 0"},
        BadBand{"fractional first level", R"([{"firstLevel": 7.5}])", "bands[0].firstLevel", "a whole number"},
        BadBand{"out of order", R"([{"firstLevel": 24}, {"firstLevel": 8}])", "bands[1].firstLevel",
                "a level above 24"},
        BadBand{"the same first level twice", R"([{"firstLevel": 8}, {"firstLevel": 8}])", "bands[1].firstLevel",
                "ascending order"},
        BadBand{"unknown band field", R"([{"firstLevel": 8, "tunning": {}}])", "bands[0].tunning",
                "firstLevel, tuning, ai"},
        BadBand{"unknown tuning field", R"([{"firstLevel": 8, "tuning": {"AISpeed": 9}}])", "bands[0].tuning.AISpeed",
                "one of the tuning fields"},
        BadBand{"tuning value out of range", R"([{"firstLevel": 8, "tuning": {"AIAttackProbability": 120}}])",
                "bands[0].tuning.AIAttackProbability", "from 0 to 100"},
        BadBand{"unknown bot setting", R"([{"firstLevel": 8, "ai": {"closestPointThreshold": 2}}])",
                "bands[0].ai.closestPointThreshold", "radius, targetCheckFrequency, targetLayers"},
        BadBand{"radius out of range", R"([{"firstLevel": 8, "ai": {"radius": 0}}])", "bands[0].ai.radius",
                "from 0.5 to 60"},
        BadBand{"check pace as text", R"([{"firstLevel": 8, "ai": {"targetCheckFrequency": "often"}}])",
                "bands[0].ai.targetCheckFrequency", "a number from 0 to 10"},
        BadBand{"unknown layer", R"([{"firstLevel": 8, "ai": {"targetLayers": ["Gold"]}}])",
                "bands[0].ai.targetLayers[0]", "a layer name"}),
    [](const auto& info) {
        std::string n = info.param.what;
        for (char& c : n)
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    });
