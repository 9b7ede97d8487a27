#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"

namespace fs = std::filesystem;

namespace {

class PrefsFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("haulers-prefs-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "prefs.json";
    }
    void TearDown() override {
        FilePrefsStore::SetBeforeRenameHook(nullptr);
        fs::remove_all(dir);
    }
    void Write(const std::string& text) { std::ofstream(file) << text; }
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
    FilePrefsStore again(file);
    EXPECT_EQ(again.GetInt("Coin", 0), 42);
    EXPECT_TRUE(again.HasKey("Fx"));
    EXPECT_FALSE(again.GetBool("Fx", true));
}

struct Damaged {
    const char* name;
    const char* text;
};
class PrefsDamaged : public PrefsFileTest, public ::testing::WithParamInterface<Damaged> {};

TEST_P(PrefsDamaged, IsKeptAsideLoggedOnceAndTheGameStartsFromDefaults) {
    Write(GetParam().text);
    Log::StartCapture();
    FilePrefsStore s(file);
    auto lines = Log::StopCapture();
    EXPECT_FALSE(s.HasKey("Coin"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(file.string()), std::string::npos);
    EXPECT_NE(lines[0].find(".damaged-"), std::string::npos);
    // The damaged copy survives untouched next to the fresh save.
    s.SetInt("Coin", 1);
    EXPECT_EQ(FilesIn(), 2);
    for (auto& e : fs::directory_iterator(dir)) {
        if (e.path() == file) continue;
        std::ifstream in(e.path());
        std::string kept((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(kept, GetParam().text);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, PrefsDamaged,
                         ::testing::Values(Damaged{"NotJson", "hello"}, Damaged{"Truncated", "{\"Coin\": 1"},
                                           Damaged{"NotAnObject", "[1, 2]"},
                                           Damaged{"WrongType", "{\"Coin\": \"lots\"}"},
                                           Damaged{"Fraction", "{\"Level\": 1.5}"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsFileTest, AFailureBetweenWritingAndRenamingLeavesTheOldFileIntact) {
    {
        FilePrefsStore s(file);
        s.SetInt("Coin", 5);
    }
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

TEST_F(PrefsFileTest, DamagedTwiceInOneSecondKeepsBothCopies) {
    Write("first damage");
    { FilePrefsStore s(file); }
    Write("second damage");
    { FilePrefsStore s(file); }
    EXPECT_EQ(FilesIn(), 2);
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(Prefs, DataDirectoryHonoursTheOverride) {
    fs::path d = fs::temp_directory_path() / "haulers-datadir-test";
    fs::remove_all(d);
    EXPECT_EQ(DataDirectory(d.string()), d);
    EXPECT_TRUE(fs::is_directory(d));
    fs::remove_all(d);
}

}  // namespace
