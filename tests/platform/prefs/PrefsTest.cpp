/*
 * Exercises the file-backed preference store and the lock on its data folder, using real files in
 * a folder made for each test. A test puts raw text or another object at the save path, or lets a
 * store write it, and then opens a further store on the same path to see what persisted. Damaged
 * content and things that are not regular files run as parameterised suites labelled by case. The
 * rename hook is static state shared by all stores, so it has to be cleared between tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/log/Log.h"
#include "platform/prefs/DataFolderLock.h"
#include "platform/prefs/Prefs.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

class PrefsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A parameterised test's name holds a "/": the folder must be one, not a folder in a folder.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        dir = fs::temp_directory_path() /
              ("haulers-prefs-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" + name);
        // A run that was killed may have left files here, and several tests count the folder's
        // entries, so it has to start empty.
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "prefs.json";
    }
    void TearDown() override {
        // One test ends with its hook still installed; without this reset the stores of later
        // tests would go on calling it.
        FilePrefsStore::SetBeforeRenameHook(nullptr);
        fs::remove_all(dir);
    }
    // The temporary stream closes at the end of the statement, so the text is in the file before a
    // store opens it.
    void Write(const std::string& text) { std::ofstream(file) << text; }
    // Counts every entry, not just the save, so damaged copies and leftover temporary files show
    // up too.
    int FilesIn() {
        int n = 0;
        for ([[maybe_unused]] auto& e : fs::directory_iterator(dir)) ++n;
        return n;
    }
    fs::path dir, file;
};

TEST_F(PrefsFileTest, NoFileIsAFreshInstallationAndWritesPersist) {
    {
        FilePrefsStore s(file);
        EXPECT_FALSE(s.HasKey("Coin"));
        EXPECT_EQ(s.GetInt("Coin", 0), 0);
        s.SetInt("Coin", 42);
        s.SetBool("Fx", false);
    }
    // This store shares no memory with the first, so what it returns has come from the file.
    FilePrefsStore again(file);
    EXPECT_EQ(again.GetInt("Coin", 0), 42);
    EXPECT_TRUE(again.HasKey("Fx"));
    // The default is the opposite of the stored value, so a lost key would read as true and fail.
    EXPECT_FALSE(again.GetBool("Fx", true));
}

struct Damaged {
    const char* name;
    const char* text;
};
class PrefsDamaged : public PrefsFileTest, public ::testing::WithParamInterface<Damaged> {};

// The game's rules for its five values.
const std::vector<PrefsRule> Rules = {
    {"Coin", false, 0, INT_MAX}, {"Level", false, 0, INT_MAX}, {"Fx", true, 0, 0}, {"Vibration", true, 0, 0}};

TEST_P(PrefsDamaged, IsKeptAsideLoggedOnceAndTheGameStartsFromDefaults) {
    Write(GetParam().text);
    // The capture spans only the constructor, so the one line expected below comes from loading,
    // not from the later write.
    Log::StartCapture();
    FilePrefsStore s(file, Rules);
    auto lines = Log::StopCapture();
    EXPECT_FALSE(s.HasKey("Coin"));
    // Fatal on purpose: with no line captured, the lines[0] below would read past the end.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(file.string()), std::string::npos);
    EXPECT_NE(lines[0].find(".damaged-"), std::string::npos);
    // The damaged copy survives untouched next to the fresh save.
    s.SetInt("Coin", 1);
    // The new prefs.json and the damaged copy; a leftover temporary file would make three.
    EXPECT_EQ(FilesIn(), 2);
    for (auto& e : fs::directory_iterator(dir)) {
        if (e.path() == file) continue;
        std::ifstream in(e.path());
        std::string kept((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(kept, GetParam().text);
    }
}

// The numeric cases sit just outside what a rule admits. 18446744073709551615 is 2^64 - 1, whose
// low 32 bits read as -1 in an int; 2147483648 is INT_MAX + 1; 1e400 is beyond a double's limit of
// about 1.8e308; -4 is a valid int but below Level's minimum of 0.
INSTANTIATE_TEST_SUITE_P(
    Files, PrefsDamaged,
    ::testing::Values(Damaged{"NotJson", "hello"}, Damaged{"Truncated", "{\"Coin\": 1"},
                      Damaged{"NotAnObject", "[1, 2]"}, Damaged{"WrongType", "{\"Coin\": \"lots\"}"},
                      Damaged{"Fraction", "{\"Level\": 1.5}"},
                      Damaged{"CoinThatWrapsToMinusOne", "{\"Coin\":18446744073709551615}"},
                      Damaged{"CoinBeyondAnInt", "{\"Coin\":2147483648}"}, Damaged{"NegativeLevel", "{\"Level\":-4}"},
                      Damaged{"SettingAsNumber", "{\"Fx\":1}"}, Damaged{"NumberBeyondADouble", "{\"Coin\":1e400}"},
                      Damaged{"NestedTooDeeply",
                              "{\"Coin\":[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[["
                              "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsFileTest, AFailureBetweenWritingAndRenamingLeavesTheOldFileIntact) {
    {
        FilePrefsStore s(file);
        s.SetInt("Coin", 5);
    }
    // Returning false stands for a failure after the temporary file is written and before it
    // replaces the save.
    FilePrefsStore::SetBeforeRenameHook([](const fs::path&) { return false; });
    {
        FilePrefsStore s(file);
        s.SetInt("Coin", 99);
        EXPECT_FALSE(s.LastWriteOk());
    }
    FilePrefsStore::SetBeforeRenameHook(nullptr);
    FilePrefsStore s(file);
    EXPECT_EQ(s.GetInt("Coin", 0), 5);
}

TEST_F(PrefsFileTest, ValuesAtTheLimitsAreKept) {
    // Coin sits on its rule's maximum and Level on its minimum, so both bounds must count as
    // inside the range.
    Write("{\"Coin\": 2147483647, \"Level\": 0, \"Fx\": false, \"Other\": -3}");
    FilePrefsStore s(file, Rules);
    EXPECT_EQ(s.GetInt("Coin", 0), INT_MAX);
    EXPECT_FALSE(s.GetBool("Fx", true));
    EXPECT_EQ(s.GetInt("Other", 0), -3);  // a key without a rule only has to be an int or a bool
    // A second entry would mean that the file had been put aside as damaged.
    EXPECT_EQ(FilesIn(), 1);
}

// Whatever stands in place of the save file that is not a regular file is put aside at once:
// reading it could block (a FIFO) or never end (a device).
struct NotAFile {
    const char* name;
    void (*make)(const fs::path& file);
};
class PrefsNotAFile : public PrefsFileTest, public ::testing::WithParamInterface<NotAFile> {};

TEST_P(PrefsNotAFile, IsTreatedAsDamaged) {
    GetParam().make(file);
    Log::StartCapture();
    FilePrefsStore s(file, Rules);
    auto lines = Log::StopCapture();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("not a regular file"), std::string::npos) << lines[0];
    s.SetInt("Coin", 3);
    EXPECT_TRUE(s.LastWriteOk());
    // symlink_status looks at the entry itself; plain status would follow a link and miss that it
    // was still there.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
    EXPECT_EQ(FilePrefsStore(file, Rules).GetInt("Coin", 0), 3);
}

// A failed ASSERT_EQ in the mkfifo lambda returns from that lambda only: the failure is recorded,
// but the test body carries on.
INSTANTIATE_TEST_SUITE_P(
    Things, PrefsNotAFile,
    ::testing::Values(NotAFile{"Fifo", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
                      NotAFile{"LinkToDevZero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }},
                      NotAFile{"Folder", [](const fs::path& f) { fs::create_directory(f); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsFileTest, EveryWriteGoesThroughATemporaryFileOfThisProcess) {
    // The hook stays installed until TearDown, after this function's locals are gone; static
    // storage keeps the list alive for it.
    static std::vector<fs::path> temps;
    temps.clear();
    FilePrefsStore::SetBeforeRenameHook([](const fs::path& temp) {
        temps.push_back(temp);
        return true;
    });
    FilePrefsStore s(file);
    s.SetInt("Coin", 1);
    s.SetInt("Coin", 2);
    ASSERT_EQ(temps.size(), 2u);
    EXPECT_NE(temps[0], temps[1]);
    // The process id keeps two processes from writing to the same temporary name.
    EXPECT_NE(temps[0].filename().string().find(std::to_string(::getpid())), std::string::npos);
    EXPECT_EQ(FilesIn(), 1);  // nothing left behind
}

TEST_F(PrefsFileTest, DamagedTwiceInOneSecondKeepsBothCopies) {
    Write("first damage");
    { FilePrefsStore s(file); }
    Write("second damage");
    { FilePrefsStore s(file); }
    // Had the second copy taken the first one's name, only one file would be left.
    EXPECT_EQ(FilesIn(), 2);
    // Opening a store puts the damaged file aside but writes no new save until a value is set.
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(Prefs, DataDirectoryHonoursTheOverride) {
    TempFolder scratch;
    fs::path d = scratch / "data";
    EXPECT_EQ(DataDirectory(d.string()), d);
    EXPECT_TRUE(fs::is_directory(d));
}

TEST_F(PrefsFileTest, OneHolderOfTheDataFolderAtATime) {
    DataFolderLock first;
    ASSERT_TRUE(first.Acquire(dir));
    DataFolderLock second;
    // Both locks belong to one process, so exclusion must hold inside a process too; a POSIX
    // record lock taken with fcntl is owned per process and would let the second through.
    EXPECT_FALSE(second.Acquire(dir));
    first.Release();
    EXPECT_TRUE(second.Acquire(dir));
}

}  // namespace
