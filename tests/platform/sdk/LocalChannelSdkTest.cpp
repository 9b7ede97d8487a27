/*
 * Drives LocalChannelSdk against a real temporary directory, advancing the app in fixed frames of
 * 1/60 s so that delays are counted in frames and not in wall-clock time. Make installs an SDK
 * whose archive and reward answers are collected in vectors; a test sends a request, runs frames,
 * then reads those vectors, the captured log or the events on the bus. Calling Make again within a
 * test keeps the directory and the collected answers, which stands for a restart of the game.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/app/App.h"
#include "platform/log/Log.h"
#include "platform/sdk/ClientEventBus.h"
#include "platform/sdk/LocalChannelSdk.h"
#include "platform/time/Time.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Records what reached the bus.
class BusRecorder : public IClientEventListener {
public:
    BusRecorder() {
        // The cast covers the numeric values 0 to 5, so an event type numbered above 5 would go
        // unrecorded.
        for (int t = 0; t <= 5; ++t) ClientEventBus::Register(static_cast<ClientEventType>(t), this);
    }
    void OnClientEventHandler(ClientEventType type, const std::vector<std::string>&) override {
        events.push_back(type);
    }
    std::vector<ClientEventType> events;
};

class LocalChannelSdkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The app, bus and clock are process-wide, so state left by an earlier test has to go
        // before the fixed step is set.
        App::Shutdown();
        ClientEventBus::Reset();
        Time::Reset();
        Time::SetFixedStep(kStep);
        // mkdtemp writes the final name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/haulers-sdk-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        Log::StartCapture();
    }
    void TearDown() override {
        // Puts back the headless flag, which the unattended interstitial test switches off.
        App::Get().SetHeadless(true);
        Log::StopCapture();
        ChannelSdk::Install(nullptr);
        ClientEventBus::Reset();
        // With an error_code, remove_all reports a failed cleanup through it instead of throwing a
        // filesystem error.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // Installs a local SDK on the temporary data directory and hooks up the listeners.
    LocalChannelSdk& Make(LocalSdkSettings settings = {}) {
        // Replaces any directory the caller set, so archives and analytics stay inside the folder
        // that TearDown deletes.
        settings.dataDir = dir;
        // The fixture lets go of the previous SDK here, so a reference from an earlier Make must
        // not be used afterwards.
        local = std::make_shared<LocalChannelSdk>(std::move(settings));
        ChannelSdk::Install(local);
        local->SetGameArchiveListener([this](const std::string& m) { archive.push_back(m); });
        local->SetRewardVideoListener([this](const std::string& c) { codes.push_back(c); });
        return *local;
    }
    // Adding 0.5 rounds to the nearest whole frame: 1.5 s gives 90 frames and kStep gives one.
    // Plain truncation could lose a frame when the division lands just below a whole number.
    static void RunSeconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) App::Get().Frame(kStep);
    }
    // Gives a null value when no answer has arrived; a malformed answer makes parse throw, which
    // fails the test.
    json LastArchive() const { return archive.empty() ? json() : json::parse(archive.back()); }

    static constexpr float kStep = 1.0f / 60.0f;
    fs::path dir;
    std::shared_ptr<LocalChannelSdk> local;
    std::vector<std::string> archive;
    std::vector<std::string> codes;
};

TEST_F(LocalChannelSdkTest, CloudSaveRoundTripsThroughAFilePerVersion) {
    const std::string data = "存档的游戏数据/Game data to be archived";
    Make().SetGameArchive("1", data);
    RunSeconds(kStep);
    ASSERT_EQ(archive.size(), 1u);
    EXPECT_EQ(LastArchive()["gameArchive"], data);
    EXPECT_TRUE(fs::exists(local->ArchiveFile("1")));
    // The archive sits exactly two levels down: the data directory, one folder, then the file.
    EXPECT_EQ(local->ArchiveFile("1").parent_path().parent_path(), dir);

    // A new run reads what the last one saved; other versions are separate.
    Make().GetGameArchive("1");
    local->GetGameArchive("2");
    RunSeconds(kStep);
    // One answer from the save and two from the reads, in the order they were requested.
    ASSERT_EQ(archive.size(), 3u);
    EXPECT_EQ(json::parse(archive[1])["gameArchive"], data);
    // Indexing a non-const json value also yields null for an absent key, so this accepts either
    // an explicit null or no field.
    EXPECT_TRUE(LastArchive()["gameArchive"].is_null());

    local->ClearGameArchive("1");
    local->GetGameArchive("1");
    RunSeconds(kStep);
    // Clearing answers too: index 3 belongs to the clear and the last entry to the read after it.
    EXPECT_TRUE(json::parse(archive[3])["gameArchive"].is_null());
    EXPECT_TRUE(LastArchive()["gameArchive"].is_null());
    EXPECT_FALSE(fs::exists(local->ArchiveFile("1")));
    EXPECT_TRUE(Log::Captured().empty());
}

TEST_F(LocalChannelSdkTest, VersionsThatWouldLeaveTheFolderAreRefused) {
    // Covers empty, dotted, hidden, separator and control-character names, and one of 33
    // characters.
    const char* bad[] = {
        "", "..", "../x", ".hidden", "a/b", "a\\b", "/etc/passwd", "x\n", "123456789012345678901234567890123"};
    LocalChannelSdk& sdk = Make();
    for (const char* v : bad) {
        SCOPED_TRACE(v);
        archive.clear();
        // Restarting the capture empties it, so the count below belongs to this version alone.
        Log::StopCapture();
        Log::StartCapture();
        sdk.SetGameArchive(v, "data");
        RunSeconds(kStep);
        ASSERT_EQ(archive.size(), 1u);
        json m = LastArchive();
        // A refused version still gets exactly one answer, with code 1 and no archive field, plus
        // one log line naming the field.
        EXPECT_EQ(m["code"], 1);
        EXPECT_FALSE(m.contains("gameArchive"));
        ASSERT_EQ(Log::Captured().size(), 1u);
        EXPECT_NE(Log::Captured()[0].find("field \"version\""), std::string::npos);
    }
    EXPECT_FALSE(fs::exists(dir / "cloud-save")) << "nothing was written";
    for (const char* v : {"1", "1.0.1", "v_2-b"}) EXPECT_TRUE(LocalChannelSdk::ValidVersion(v)) << v;
}

TEST_F(LocalChannelSdkTest, DamagedSaveFileIsReportedAndKept) {
    // The first two texts fail because the root is no object, the third lacks the archive field,
    // and the fourth names version 2 while version 1 is requested.
    struct Case {
        const char* text;
        const char* field;
    } cases[] = {
        {"not json", "expected a JSON object"},
        {"[1,2]", "expected a JSON object"},
        {R"({"version":"1"})", "field \"gameArchive\": expected a string"},
        {R"({"version":"2","gameArchive":"x"})", "field \"version\""},
    };
    LocalChannelSdk& sdk = Make();
    // Nothing has been saved yet, so the test creates the folder itself before planting damaged
    // files.
    fs::create_directories(sdk.ArchiveFile("1").parent_path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The temporary stream truncates the previous case's text and closes at the end of the
        // statement, so the SDK reads a complete file.
        std::ofstream(sdk.ArchiveFile("1")) << c.text;
        Log::StopCapture();
        Log::StartCapture();
        sdk.GetGameArchive("1");
        RunSeconds(kStep);
        // Code 2 marks an unreadable save, as distinct from code 1 for a refused version.
        EXPECT_EQ(LastArchive()["code"], 2);
        EXPECT_FALSE(LastArchive().contains("gameArchive"));
        ASSERT_EQ(Log::Captured().size(), 1u);
        EXPECT_NE(Log::Captured()[0].find(sdk.ArchiveFile("1").string()), std::string::npos);
        EXPECT_NE(Log::Captured()[0].find(c.field), std::string::npos) << Log::Captured()[0];
        EXPECT_TRUE(fs::exists(sdk.ArchiveFile("1")));
    }
}

TEST_F(LocalChannelSdkTest, AnalyticsAreAppendedAsJsonLinesWithNothingPersonal) {
    LocalChannelSdk& sdk = Make();
    sdk.CustomEvent("CustomEvent");
    sdk.CustomEvent("Coin", "100");
    // The newline must be escaped in the file; written raw, it would split the record and getline
    // would hand parse half an object.
    sdk.CustomEvent("say \"hi\"\n");
    // No frame has run since the events, so they must be on disk by the time CustomEvent returns.
    std::ifstream in(sdk.AnalyticsFile());
    std::vector<json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "CustomEvent");
    EXPECT_FALSE(lines[0].contains("value"));
    EXPECT_EQ(lines[1]["event"], "Coin");
    EXPECT_EQ(lines[1]["value"], "100");
    EXPECT_EQ(lines[2]["event"], "say \"hi\"\n");
    for (const json& l : lines) {
        for (auto it = l.begin(); it != l.end(); ++it) {
            // An allow-list: adding another key to the records fails here until it is listed.
            EXPECT_TRUE(it.key() == "time" || it.key() == "event" || it.key() == "value") << it.key();
        }
    }
}

TEST_F(LocalChannelSdkTest, InterstitialsSpareThePlayer) {
    int level = 0;
    BusRecorder bus;
    LocalSdkSettings s;
    // Captured by reference, so the SDK sees the loop below change the level; the variable must
    // outlive the calls that read it.
    s.levelNumber = [&level] { return level; };
    LocalChannelSdk& sdk = Make(s);
    RunSeconds(kStep);

    for (level = 0; level < 2; ++level) {
        EXPECT_FALSE(sdk.IsInterReady()) << "level " << level;
        sdk.ShowInter();
        EXPECT_FALSE(sdk.InterOpen());
    }
    level = 2;
    ASSERT_TRUE(sdk.IsInterReady());
    sdk.ShowInter();
    EXPECT_TRUE(sdk.InterOpen());
    RunSeconds(1.5f);
    sdk.CloseInter();
    EXPECT_TRUE(sdk.InterOpen()) << "the close button works after two seconds";
    // 1.5 s plus 0.6 s makes 2.1 s since opening, just past the two-second mark.
    RunSeconds(0.6f);
    sdk.CloseInter();
    EXPECT_FALSE(sdk.InterOpen());
    RunSeconds(kStep);
    // The refused attempts at levels 0 and 1 leave no event behind.
    EXPECT_EQ(bus.events, (std::vector<ClientEventType>{ClientEventType::ShowInter, ClientEventType::ReturnGame}));

    std::string why;
    // The minute runs from the opening, not the close. This wait ends about 57.1 s after opening
    // and the next at 60.1 s, which is only some 58 s after the close.
    RunSeconds(55.0f);
    EXPECT_FALSE(sdk.InterAllowed(&why));
    EXPECT_EQ(why, "at most one a minute");
    RunSeconds(3.0f);
    EXPECT_TRUE(sdk.InterAllowed());
}

TEST_F(LocalChannelSdkTest, UnattendedInterstitialClosesItselfOnceClosable) {
    // Either flag alone is enough to close the ad; with neither set it waits for the player.
    struct Case {
        bool unattended;
        bool headless;
        bool closesItself;
    } cases[] = {{true, false, true}, {false, true, true}, {false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.unattended << c.headless);
        App::Get().SetHeadless(c.headless);
        LocalSdkSettings s;
        s.unattended = c.unattended;
        // A new SDK for each case also starts without the one-a-minute limit, as the cases are
        // only about two seconds apart. With no level callback set, the ad may open.
        LocalChannelSdk& sdk = Make(s);
        sdk.ShowInter();
        RunSeconds(1.9f);
        EXPECT_TRUE(sdk.InterOpen());
        RunSeconds(0.2f);
        EXPECT_EQ(sdk.InterOpen(), !c.closesItself);
    }
    App::Get().SetHeadless(true);
}

TEST_F(LocalChannelSdkTest, RewardedVideoPaysOnlyWhenWatchedToTheEnd) {
    BusRecorder bus;
    LocalChannelSdk& sdk = Make();
    sdk.ShowRewardVideo();
    RunSeconds(4.9f);
    EXPECT_TRUE(codes.empty());
    EXPECT_TRUE(sdk.VideoPlaying());
    // The video lasts 5 s; the tolerance is slightly more than one frame of 0.0167 s.
    EXPECT_NEAR(sdk.VideoSecondsLeft(), 0.1f, 0.02f);
    RunSeconds(0.2f);
    EXPECT_EQ(codes, std::vector<std::string>{"1"});
    EXPECT_FALSE(sdk.VideoPlaying());

    sdk.ShowRewardVideo();
    RunSeconds(2.0f);
    sdk.CloseVideo();
    RunSeconds(kStep);
    EXPECT_EQ(codes, (std::vector<std::string>{"1", "0"}));
    // Runs past the moment the closed video would have ended, to catch a late second answer.
    RunSeconds(5.0f);
    EXPECT_EQ(codes.size(), 2u) << "a closed video answers once";
    EXPECT_EQ(bus.events, (std::vector<ClientEventType>{ClientEventType::ShowVideo, ClientEventType::ReturnGame,
                                                        ClientEventType::ShowVideo, ClientEventType::ReturnGame}));
}

TEST_F(LocalChannelSdkTest, LoginAnswersAfterAShortDelay) {
    for (bool succeeds : {true, false}) {
        SCOPED_TRACE(succeeds);
        LocalSdkSettings s;
        s.loginSucceeds = succeeds;
        LocalChannelSdk& sdk = Make(s);
        int ok = 0;
        int failed = 0;
        int init = 0;
        sdk.Callback().OnLoginSuccess = [&] { ++ok; };
        sdk.Callback().OnLoginFailed = [&] { ++failed; };
        sdk.Callback().OnInitSuccess = [&] { ++init; };
        sdk.Login();
        sdk.Login();  // a second request while the first is under way
        // Stops 0.1 s short of the delay; the next run ends 0.1 s beyond it.
        RunSeconds(LocalChannelSdk::kLoginDelaySeconds - 0.1f);
        EXPECT_EQ(ok + failed, 0);
        RunSeconds(0.2f);
        // Initialisation is reported once even when the login fails, and the repeated request adds
        // no second answer.
        EXPECT_EQ(init, 1);
        EXPECT_EQ(ok, succeeds ? 1 : 0);
        EXPECT_EQ(failed, succeeds ? 0 : 1);
    }
}

TEST_F(LocalChannelSdkTest, BlockedWordsAndGameData) {
    // Matching ignores case, finds a word inside a longer text and handles multi-byte characters;
    // empty text is not blocked.
    struct Case {
        const char* text;
        bool blocked;
    } cases[] = {{"sb", true}, {"SB", true}, {"you are sb!", true}, {"傻逼", true}, {"hello", false}, {"", false}};
    for (const Case& c : cases) EXPECT_EQ(LocalChannelSdk::ContainsBlockedWord(c.text), c.blocked) << c.text;

    LocalChannelSdk& sdk = Make();
    std::vector<std::string> got;
    sdk.SetBlockedWordsListener(
        [&](bool ok, bool contains) { got.push_back(std::to_string(ok) + std::to_string(contains)); });
    sdk.SetResourceListener([&](const std::string& m) { got.push_back(m); });
    sdk.GetBlockedWords("sb");
    sdk.QueryGameData("1.0.1");
    EXPECT_TRUE(got.empty()) << "answers arrive on a later frame";
    RunSeconds(kStep);
    EXPECT_EQ(got, (std::vector<std::string>{"11", "local://game-data/1.0.1"}));
    EXPECT_EQ(sdk.ChannelValue(), LocalChannelSdk::kChannelValue);
}

}  // namespace
