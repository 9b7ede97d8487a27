// The save file when the system fails it: a write that stops half-way, a file we may not read, a
// full disk, a rename that cannot happen, the leftovers of crashed writers, and the damaged
// copies of many bad starts.
#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/Data.h"
#include "platform/log/Log.h"
#include "platform/prefs/DataFolderLock.h"
#include "platform/prefs/Prefs.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

class PrefsFaults : public ::testing::Test {
protected:
    void TearDown() override { FilePrefsStore::SetBeforeRenameHook(nullptr); }
    TempFolder dir;
    fs::path file = dir / "prefs.json";
};

// The hook fails every write after the first, as a crash after the first write would.
int g_writes = 0;
bool OnlyTheFirstWrite(const fs::path&) { return ++g_writes == 1; }

TEST_F(PrefsFaults, ABatchIsOneWriteSoACrashAfterTheFirstWriteLosesNothing) {
    g_writes = 0;
    FilePrefsStore::SetBeforeRenameHook(OnlyTheFirstWrite);
    {
        FilePrefsStore s(file);
        PrefsBatch batch(s);
        s.SetInt("Level", 8);
        s.SetInt("Coin", 2220);
        s.SetBool("Fx", false);
    }
    EXPECT_EQ(g_writes, 1);
    FilePrefsStore again(file);
    EXPECT_EQ(again.GetInt("Level", 0), 8);
    EXPECT_EQ(again.GetInt("Coin", 0), 2220);
    EXPECT_FALSE(again.GetBool("Fx", true));
}

// Another user's file, or one in a folder we may not look into: the progress is there, only not
// for us. It stays as it is, is never written over, and the store says why.
struct Unreadable {
    const char* name;
    mode_t folderMode;
    mode_t fileMode;
};
class PrefsUnreadable : public PrefsFaults, public ::testing::WithParamInterface<Unreadable> {};

TEST_P(PrefsUnreadable, IsLeftInPlaceAndNamedWithTheSystemsReason) {
    const std::string saved = "{\"Coin\": 1220, \"Level\": 5}";
    std::ofstream(file) << saved;
    ASSERT_EQ(::chmod(file.c_str(), GetParam().fileMode), 0);
    ASSERT_EQ(::chmod(dir.path().c_str(), GetParam().folderMode), 0);
    const fs::path f = file;
    int result = AsAnotherUser([f] {
        FilePrefsStore s(f, Data::Rules());
        if (s.Unreadable().find(f.string()) == std::string::npos) return 1;
        if (s.Unreadable().find("Permission denied") == std::string::npos) return 2;
        s.SetInt("Coin", 0);
        return s.LastWriteOk() ? 3 : 0;
    });
    ::chmod(dir.path().c_str(), 0700);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadAll(file), saved);
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"prefs.json"});
}

INSTANTIATE_TEST_SUITE_P(Files, PrefsUnreadable,
                         ::testing::Values(Unreadable{"AnotherUsersFile", 0755, 0600},
                                           Unreadable{"AFolderClosedToUs", 0700, 0644}),
                         [](const auto& info) { return std::string(info.param.name); });

// A file-size limit fails every write the way a full disk does, with the system's own error.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &_old);
        _oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = _old;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &_old);
        std::signal(SIGXFSZ, _oldHandler);
    }

private:
    rlimit _old{};
    void (*_oldHandler)(int) = nullptr;
};

TEST_F(PrefsFaults, AFullDiskNamesItsCauseOnceAndKeepsThePreviousSave) {
    FilePrefsStore s(file);
    s.SetInt("Coin", 7);
    const std::string before = ReadAll(file);
    Log::StartCapture();
    {
        FileSizeLimit full(8);
        for (int coin : {8, 9, 10}) s.SetInt("Coin", coin);
    }
    auto lines = Log::StopCapture();
    EXPECT_FALSE(s.LastWriteOk());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("File too large"), std::string::npos) << lines[0];
    EXPECT_NE(s.LastWriteError().find(file.string()), std::string::npos) << s.LastWriteError();
    EXPECT_EQ(ReadAll(file), before);
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"prefs.json"});  // no temporary file left
    // Room again: the next write goes through.
    s.SetInt("Coin", 11);
    EXPECT_TRUE(s.LastWriteOk());
    EXPECT_EQ(FilePrefsStore(file).GetInt("Coin", 0), 11);
}

TEST_F(PrefsFaults, ARenameThatFailsIsAFailedWriteAndLeavesNoTemporaryFile) {
    FilePrefsStore s(file);
    // Something put in the save's place after it was read: the rename onto it cannot happen.
    fs::create_directories(file / "inside");
    Log::StartCapture();
    s.SetInt("Coin", 3);
    auto lines = Log::StopCapture();
    EXPECT_FALSE(s.LastWriteOk());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("could not be written ("), std::string::npos) << lines[0];
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"prefs.json"});
}

// Temporary files of processes that are gone are ours to remove; a running writer's are not, and
// neither is anything else that only looks like one.
TEST_F(PrefsFaults, StaleTemporaryFilesOfEndedProcessesAreSweptAtStart) {
    pid_t ended = ::fork();
    if (ended == 0) ::_exit(0);
    ASSERT_GT(ended, 0);
    ::waitpid(ended, nullptr, 0);
    const std::string dead = "prefs.json.tmp-" + std::to_string(ended) + "-1";
    const std::string live = "prefs.json.tmp-" + std::to_string(::getppid()) + "-3";
    for (const std::string& name : {dead, live, std::string("prefs.json.tmp-x-1"), std::string("other.json.tmp-1-1"),
                                    std::string("prefs.json.tmp-1")}) {
        std::ofstream(dir / name) << "{}";
    }
    FilePrefsStore s(file);
    std::vector<std::string> left = Names(dir.path());
    EXPECT_EQ(std::count(left.begin(), left.end(), dead), 0);
    EXPECT_EQ(std::count(left.begin(), left.end(), live), 1);
    EXPECT_EQ(left.size(), 4u);
}

TEST_F(PrefsFaults, OnlyTheNewestThreeDamagedCopiesAreKept) {
    for (int i = 1; i <= 5; ++i) {
        std::ofstream(file) << "damage " << i;
        FilePrefsStore s(file);
    }
    std::vector<std::string> kept;
    for (const std::string& name : Names(dir.path())) kept.push_back(ReadAll(dir / name));
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"damage 3", "damage 4", "damage 5"}));
}

// The game's own rules: a negative coin total or level is no save of ours.
TEST_F(PrefsFaults, TheGamesRulesRefuseNegativeTotalsAndKeepZero) {
    struct Case {
        const char* text;
        bool damaged;
    };
    for (Case c : {Case{"{\"Coin\": -1}", true}, Case{"{\"Level\": -1}", true},
                   Case{"{\"Coin\": 0, \"Level\": 0}", false}, Case{"{\"Vibration\": 0}", true}}) {
        std::ofstream(file) << c.text;
        FilePrefsStore s(file, Data::Rules());
        EXPECT_EQ(fs::exists(file), !c.damaged) << c.text;
        for (const std::string& name : Names(dir.path())) fs::remove(dir / name);
    }
}

// Exit 3 is for another instance only: a folder we cannot use says why.
TEST_F(PrefsFaults, TheDataFolderLockTellsAnotherInstanceFromAFolderItCannotUse) {
    DataFolderLock first;
    ASSERT_TRUE(first.Acquire(dir.path()));
    DataFolderLock second;
    EXPECT_FALSE(second.Acquire(dir.path()));
    EXPECT_EQ(second.Error(), "");
    std::ofstream(dir / "plain") << "x";
    for (const fs::path& folder : {dir / "plain", dir / "plain" / "below"}) {
        DataFolderLock lock;
        EXPECT_FALSE(lock.Acquire(folder));
        EXPECT_EQ(lock.Error(), "Not a directory") << folder;
    }
}

}  // namespace
