// The headless command: reports are reproducible from their seed, and a bad scene file stops the
// run with one clear message and exit code 2.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "scenes/GameSceneLoader.h"
#include "scenes/HeadlessRunner.h"

namespace fs = std::filesystem;

namespace {

class TempDir {
public:
    TempDir() {
        _path = fs::temp_directory_path() /
                ("haulers-headless-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 std::to_string(reinterpret_cast<uintptr_t>(this)));
        fs::create_directories(_path);
    }
    ~TempDir() { fs::remove_all(_path); }
    fs::path operator/(const std::string& name) const { return _path / name; }
    std::string str() const { return _path.string(); }

private:
    fs::path _path;
};

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

LaunchOptions Headless(const TempDir& dir, uint64_t seed, int matches) {
    LaunchOptions o;
    o.headless = true;
    o.seed = seed;
    o.matches = matches;
    o.dataDir = dir.str();
    return o;
}

}  // namespace

TEST(HeadlessRun, TheSameSeedGivesTheSameReport) {
    TempDir a, b;
    LaunchOptions first = Headless(a, 5, 2);
    first.report = (a / "report.jsonl").string();
    LaunchOptions second = Headless(b, 5, 2);
    second.report = (b / "report.jsonl").string();
    ::testing::internal::CaptureStdout();
    ASSERT_EQ(RunHeadless(first), 0);
    ASSERT_EQ(RunHeadless(second), 0);
    std::string lines = ::testing::internal::GetCapturedStdout();
    std::string reportA = ReadAll(first.report);
    EXPECT_EQ(reportA, ReadAll(second.report));

    // One object per match per line, with the fields a reader relies on.
    std::istringstream in(reportA);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        nlohmann::json j = nlohmann::json::parse(line);
        EXPECT_EQ(j["level"], n);
        EXPECT_EQ(j["seed"], 5);
        for (const char* key : {"goldStage", "characters", "playSeconds", "homes", "winners", "playerPlace", "victory",
                                "coins", "pickups", "deliveries", "strikes", "stuns", "missiles"}) {
            EXPECT_TRUE(j.contains(key)) << key;
        }
        ++n;
    }
    EXPECT_EQ(n, 2);
    EXPECT_NE(lines.find("level 0"), std::string::npos) << lines;
    // The saved level moved on with the played levels.
    EXPECT_NE(ReadAll(a / "prefs.json").find("\"Level\": 2"), std::string::npos) << ReadAll(a / "prefs.json");
}

TEST(HeadlessRun, ABadSceneFileGivesOneMessageAndExitCodeTwo) {
    TempDir dir;
    std::ifstream in(GameSceneLoader::DefaultPath());
    nlohmann::json j = nlohmann::json::parse(in);
    j["missiles"]["height"] = "high";
    std::ofstream(dir / "bad.json") << j.dump();
    LaunchOptions o = Headless(dir, 1, 1);
    o.scene = (dir / "bad.json").string();
    ::testing::internal::CaptureStderr();
    int code = RunHeadless(o);
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 2);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find(o.scene), std::string::npos) << err;
    EXPECT_NE(err.find("\"missiles.height\""), std::string::npos) << err;
    EXPECT_NE(err.find("expected a number"), std::string::npos) << err;
}

TEST(HeadlessRun, FramesModeRunsThatManyFramesAndExitsZero) {
    TempDir dir;
    LaunchOptions o = Headless(dir, 1, 0);
    o.frames = 120;
    EXPECT_EQ(RunHeadless(o), 0);
}

namespace {

std::vector<nlohmann::json> Lines(const std::string& text) {
    std::vector<nlohmann::json> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

}  // namespace

// A match depends on the seed, its number and its level only: spread over several workers the
// report is the same, in match order, as played one after another.
TEST(HeadlessRun, WorkersLeaveEveryMatchAsItWasAndTheSaveTakesThemAll) {
    TempDir a, b;
    LaunchOptions one = Headless(a, 7, 3);
    one.jobs = 1;
    one.report = (a / "report.jsonl").string();
    LaunchOptions three = Headless(b, 7, 3);
    three.jobs = 3;
    three.report = (b / "report.jsonl").string();
    ::testing::internal::CaptureStdout();
    ASSERT_EQ(RunHeadless(one), 0);
    ASSERT_EQ(RunHeadless(three), 0);
    ::testing::internal::GetCapturedStdout();
    const std::string report = ReadAll(one.report);
    EXPECT_EQ(report, ReadAll(three.report));
    std::vector<nlohmann::json> matches = Lines(report);
    ASSERT_EQ(matches.size(), 3u);
    int coins = 0;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(matches[i]["match"], i);
        EXPECT_EQ(matches[i]["level"], i);
        EXPECT_EQ(matches[i]["matchSeed"], MatchSeed(7, i));
        coins += matches[i]["coins"].get<int>();
    }
    // The first match plays on the run's own seed, as a one-match run does.
    EXPECT_EQ(MatchSeed(7, 0), 7u);
    EXPECT_NE(MatchSeed(7, 1), MatchSeed(7, 2));
    EXPECT_NE(MatchSeed(7, 1), MatchSeed(8, 1));
    // The save took the levels and the coins of every match.
    nlohmann::json saved = nlohmann::json::parse(ReadAll(b / "prefs.json"));
    EXPECT_EQ(saved["Level"], 3);
    EXPECT_EQ(saved["Coin"], coins);
}

// A gold stage sampled directly, by a player who never moves, leaves the save alone; the summary
// follows the run.
TEST(HeadlessRun, ALevelPlayedDirectlyByAnIdlePlayerWithASummary) {
    TempDir dir;
    LaunchOptions o = Headless(dir, 3, 1);
    o.level = 4;
    o.idlePlayer = true;
    o.noSave = true;
    o.summary = true;
    o.report = (dir / "report.jsonl").string();
    ::testing::internal::CaptureStdout();
    ASSERT_EQ(RunHeadless(o), 0);
    std::string out = ::testing::internal::GetCapturedStdout();
    std::vector<nlohmann::json> m = Lines(ReadAll(o.report));
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0]["level"], 4);
    EXPECT_TRUE(m[0]["goldStage"].get<bool>());
    const nlohmann::json& player = m[0]["slots"][0];
    EXPECT_EQ(player["pickups"], 0);
    EXPECT_NEAR(player["seconds"]["idle"].get<double>(), m[0]["playSeconds"].get<double>(), 0.05);
    EXPECT_FALSE(fs::exists(dir / "prefs.json"));
    EXPECT_NE(out.find("summary of 1 levels"), std::string::npos) << out;
    EXPECT_NE(out.find("gold stages: 1 levels"), std::string::npos) << out;
}
