/*
 * Checks how settings, level and coins are kept in PlayerPrefs and read back through DataManager.
 * Most tests prepare the store first and then call Init, which fills in a fresh installation's
 * defaults. Those concerned with saving swap in a file-backed store and open the same file again
 * to see what really reached the disk.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "core/DataManager.h"
#include "platform/log/Log.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace {

class DataManagerTest : public EngineFixture {
protected:
    // Init is left to the caller, so a test can put values into the store beforehand.
    DataManager* Make() { return scene->CreateObject("data")->AddComponent<DataManager>(); }
};

TEST_F(DataManagerTest, FreshInstallationHasNothingAndEverySettingOn) {
    DataManager* d = Make();
    d->Init();
    EXPECT_EQ(d->GetCoin(), 0);
    EXPECT_EQ(d->GetLevel(), 0);
    EXPECT_TRUE(d->GetFx());
    EXPECT_TRUE(d->GetBGM());
    EXPECT_TRUE(d->GetVibration());
}

TEST_F(DataManagerTest, ASettingSwitchedOffStaysOffAcrossRuns) {
    auto dir = std::filesystem::temp_directory_path() / "haulers-data-settings";
    std::filesystem::remove_all(dir);
    PlayerPrefs::Use(std::make_shared<FilePrefsStore>(dir / "prefs.json"));
    DataManager* d = Make();
    d->Init();
    d->SetBGM(false);
    d->SetLevel(3);
    // A new store on the same path plays the part of a restart: whatever it returns must have come
    // from the file.
    PlayerPrefs::Use(std::make_shared<FilePrefsStore>(dir / "prefs.json"));
    d->Init();
    EXPECT_FALSE(d->GetBGM());
    EXPECT_TRUE(d->GetFx());
    EXPECT_EQ(d->GetLevel(), 3);
    std::filesystem::remove_all(dir);
}

TEST_F(DataManagerTest, SetCoinAddsToTotalAndCounterAndTheSecondGrantDoubles) {
    prefs->SetInt("Coin", 5);
    DataManager* d = Make();
    d->Init();
    d->SetCoin(10);
    d->SetCoin(10);
    // 5 saved + 10 + 10 = 25, while the counter holds only this match's 20. A match start clears
    // the counter and leaves the total alone.
    EXPECT_EQ(d->GetCoin(), 25);
    EXPECT_EQ(d->GetAcquireCoin(), 20);
    d->OnGameStart();
    EXPECT_EQ(d->GetAcquireCoin(), 0);
    EXPECT_EQ(d->GetCoin(), 25);

    // Written behind the manager's back and without another Init: the 200 below is 0 + 100 + 100,
    // so the total is taken from the store at each grant.
    prefs->SetInt("Coin", 0);
    d->SetCoin(100);
    d->SetCoin(d->GetAcquireCoin());
    EXPECT_EQ(d->GetCoin(), 200);
    EXPECT_EQ(d->GetAcquireCoin(), 200);
}

TEST_F(DataManagerTest, CoinsStopAtTheLargestIntInsteadOfWrapping) {
    prefs->SetInt("Coin", INT_MAX - 5);
    DataManager* d = Make();
    d->Init();
    // Only 5 below the limit, so a plain addition of 100 would overflow, which is undefined for a
    // signed int.
    d->SetCoin(100);
    EXPECT_EQ(d->GetCoin(), INT_MAX);
    d->SetCoin(INT_MAX);
    d->SetCoin(d->GetAcquireCoin());  // the second grant of a huge match
    EXPECT_EQ(d->GetCoin(), INT_MAX);
    EXPECT_EQ(d->GetAcquireCoin(), INT_MAX);
}

TEST_F(DataManagerTest, ASaveOutsideTheGamesRangesStartsFromDefaults) {
    auto dir = std::filesystem::temp_directory_path() / "haulers-data-ranges";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The 50 coins are valid taken alone, yet they read as 0 afterwards: one value out of range
    // discards the whole save, with a single log line.
    std::ofstream(dir / "prefs.json") << "{\"Coin\": 50, \"Level\": -4}";
    Log::StartCapture();
    PlayerPrefs::Use(std::make_shared<FilePrefsStore>(dir / "prefs.json", Data::Rules()));
    EXPECT_EQ(Log::StopCapture().size(), 1u);
    DataManager* d = Make();
    d->Init();
    EXPECT_EQ(d->GetLevel(), 0);
    EXPECT_EQ(d->GetCoin(), 0);
    std::filesystem::remove_all(dir);
}

}  // namespace

namespace {
int g_settingWrites = 0;
}  // namespace

// A fresh installation's three settings are one write: a crash after it has them all.
TEST_F(DataManagerTest, TheFreshSettingsAreSavedInOneWrite) {
    TempFolder dir;
    g_settingWrites = 0;
    // Allows the first write only, so a setting left for a second one would be missing from the
    // file.
    FilePrefsStore::SetBeforeRenameHook([](const std::filesystem::path&) { return ++g_settingWrites == 1; });
    PlayerPrefs::Use(std::make_shared<FilePrefsStore>(dir / "prefs.json"));
    Make()->Init();
    // The hook is static and would otherwise stay in force for later tests.
    FilePrefsStore::SetBeforeRenameHook(nullptr);
    FilePrefsStore saved(dir / "prefs.json");
    EXPECT_EQ(g_settingWrites, 1);
    // The fallback is false, so a key that was never written fails the check.
    for (const char* key : {"Fx", "BGM", "Vibration"}) EXPECT_TRUE(saved.GetBool(key, false)) << key;
}
