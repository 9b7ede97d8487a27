/*
 * Checks how the game settles on a language: first the choice from the locale variables, then the
 * order of option, saved value and locale, and last the saved value itself. The saved-value tests
 * write a prefs.json by hand, open a DataManager over it and read the language back, so the file
 * has to be in place before Open is called.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "core/DataManager.h"
#include "core/Language.h"
#include "platform/log/Log.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace {

constexpr auto Zh = Language::Chinese;
constexpr auto En = Language::English;

TEST(LanguageTest, TheLocaleDecidesAmongTheVariablesAsTheCLibraryDoes) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        Language expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, Zh},          // nothing set: the game's own language
        {nullptr, nullptr, "zh_CN.UTF-8", Zh},    // the usual Chinese desktop
        {nullptr, nullptr, "zh_TW", Zh},          //
        {nullptr, nullptr, "en_US.UTF-8", En},    //
        {nullptr, nullptr, "fr_FR.UTF-8", En},    // any other language reads English
        {"", "", "en_GB", En},                    // empty counts as unset
        {"zh_CN.UTF-8", nullptr, "en_US", Zh},    // LC_ALL first
        {nullptr, "en_US.UTF-8", "zh_CN", En},    // then LC_MESSAGES
        {"C.UTF-8", nullptr, "en_US.UTF-8", Zh},  // the first set decides, even when it names no language
        {nullptr, nullptr, "POSIX", Zh},
    };
    for (const Case& c : cases) {
        // An unset variable is shown as "-", which tells null from the empty string in a failure
        // message.
        EXPECT_EQ(Languages::FromLocale(c.lcAll, c.lcMessages, c.lang), c.expected)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " "
            << (c.lang ? c.lang : "-");
    }
}

// The sources below the winner hold the other language wherever they are set, so a wrong order
// shows in the result.
TEST(LanguageTest, TheOptionWinsOverTheSavedChoiceWhichWinsOverTheLocale) {
    EXPECT_EQ(Languages::Choose(En, Zh, Zh), En);
    EXPECT_EQ(Languages::Choose(Zh, En, En), Zh);
    EXPECT_EQ(Languages::Choose(std::nullopt, En, Zh), En);
    EXPECT_EQ(Languages::Choose(std::nullopt, Zh, En), Zh);
    EXPECT_EQ(Languages::Choose(std::nullopt, std::nullopt, En), En);
    EXPECT_EQ(Languages::Choose(std::nullopt, std::nullopt, Zh), Zh);
}

class SavedLanguageTest : public EngineFixture {
protected:
    // A folder of this test's own: the suite runs these tests side by side.
    TempFolder folder;
    // Members are initialised in the order they are declared, so folder has to stay above dir.
    std::filesystem::path dir = folder.path();
    // Each call puts a new store over the same file and makes a new DataManager, so a second call
    // stands for a restart: what it reads has to come from the disk.
    DataManager* Open() {
        PlayerPrefs::Use(std::make_shared<FilePrefsStore>(dir / "prefs.json", Data::Rules()));
        DataManager* d = scene->CreateObject("data")->AddComponent<DataManager>();
        d->Init();
        return d;
    }
};

TEST_F(SavedLanguageTest, AnOlderSaveHasNoLanguageAndKeepsItsValues) {
    // The temporary stream closes at the end of this statement, so the text is on the disk before
    // Open reads it.
    std::ofstream(dir / "prefs.json") << R"({"Coin": 120, "Level": 3, "Fx": false, "BGM": true, "Vibration": true})";
    DataManager* d = Open();
    EXPECT_FALSE(d->GetLanguage().has_value());
    EXPECT_EQ(d->GetCoin(), 120);
    EXPECT_EQ(d->GetLevel(), 3);
    d->SetLanguage(En);
    // The choice survives a restart.
    EXPECT_EQ(Open()->GetLanguage(), En);
}

TEST_F(SavedLanguageTest, ALanguageOutsideItsRangeIsADamagedSaveNamedByItsKey) {
    std::ofstream(dir / "prefs.json") << R"({"Coin": 120, "Lang": 7})";
    Log::StartCapture();
    DataManager* d = Open();
    auto lines = Log::StopCapture();
    // ASSERT rather than EXPECT, since lines[0] below needs an entry to exist.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Lang"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("an integer from 0 to 1"), std::string::npos) << lines[0];
    EXPECT_FALSE(d->GetLanguage().has_value());
}

}  // namespace
