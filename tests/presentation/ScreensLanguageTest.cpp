// The screens in each language, as --dump-ui lists them: the lobby, the countdown's last word,
// the result page and the settings page; the settings page's switch; the choice's order.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/ui/Button.h"
#include "platform/ui/UiDump.h"
#include "platform/ui/UiSystem.h"
#include "presentation/GameStrings.h"
#include "presentation/PresentationFixture.h"

namespace {

// Maps the path of each text element to what it shows, taken from the UI dump: one JSON object per
// line after a first line that is skipped. If a path occurs twice, the last one wins. Looking up a
// missing path with [] gives an empty string, so an absent label fails the comparison instead of
// crashing.
std::map<std::string, std::string> Texts() {
    std::ostringstream out;
    UiDump::Write(out);
    std::istringstream in(out.str());
    std::string line;
    std::getline(in, line);
    std::map<std::string, std::string> texts;
    while (std::getline(in, line)) {
        auto j = nlohmann::json::parse(line);
        if (j["kind"] == "text") texts[j["name"]] = j["text"];
    }
    return texts;
}

// Built after the language is set, as the game builds its screens after reading the options.
class ScreensLanguageTest : public PresentationFixture {
protected:
    // The constructor runs before SetUp, so the flag is already false when the base class decides
    // whether to build the screens.
    ScreensLanguageTest() { buildOnSetUp = false; }
    void TearDown() override {
        // The option and the current language are global and outlive the test, so they are put
        // back here; otherwise the next test in the process would start in the language this one
        // left.
        GameStrings::SetOption(std::nullopt);
        GameStrings::SetCurrent(Language::Chinese);
        PresentationFixture::TearDown();
    }
    // A new start of the game on the same save.
    void Fresh() {
        // The old app is shut down before the new scene exists, and the UI system is reset so that
        // it starts without state from the previous screens. The save store is left alone.
        App::Shutdown();
        scene = SceneManager::CreateEmpty();
        UiSystem::Get().Reset();
    }
    // The option is set first because the labels are written while the screens are built. Without
    // a value, the choice falls to the saved language and then to the locale.
    void Build(std::optional<Language> option) {
        GameStrings::SetOption(option);
        BuildScene();
    }
};

// The texts expected in one language. The result word is "Defeat" in both rows, which is why the
// leftover check has to skip entries that are equal.
struct ScreenCase {
    Language language;
    const char* title;
    const char* start;
    const char* go;
    const char* result;
    const char* place;
    const char* continueLabel;
    const char* settings;
    const char* languageButton;
};

TEST_F(ScreensLanguageTest, EveryScreenShowsOneLanguage) {
    const ScreenCase cases[] = {
        {Language::Chinese, "搬运大作战", "开始游戏", "开始", "Defeat", "第 5 名", "继续", "设置", "中文"},
        {Language::English, "Haulers", "Play", "Go!", "Defeat", "5th place", "Continue", "Settings", "English"},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(Languages::Code(c.language));
        Build(c.language);
        // A snapshot taken now, so the lobby's texts can still be searched for the other language
        // after the later pages have been opened.
        auto lobby = Texts();
        EXPECT_EQ(lobby["Start/TitleBack/Title"], c.title);
        EXPECT_EQ(lobby["Start/StartButton/Label"], c.start);

        ui->OpenSetting();
        auto settings = Texts();
        EXPECT_EQ(settings["Setting/Panel/Title"], c.settings);
        EXPECT_EQ(settings["Setting/Panel/Language/Toggle/Label"], c.languageButton);
        ui->CloseSetting();

        ui->GameStart(0);
        ui->GameCountDown(0);
        ui->CountDown(0);
        StepSeconds(0.5f);
        EXPECT_EQ(Texts()["InGame/InGameCountDown/CountDownText"], c.go);

        // Eight default entries with the player at index 4, which the result page must show as the
        // fifth place.
        std::vector<GameUIManager::StandingEntry> order(8);
        order[4].isPlayer = true;
        ui->FinalStanding(order);
        ui->GameResult(false, 0, 0);
        StepSeconds(0.1f);
        auto result = Texts();
        EXPECT_EQ(result["Result/ResultText"], c.result);
        EXPECT_EQ(result["Result/PlaceText"], c.place);
        EXPECT_EQ(result["Result/ContinueButton/Label"], c.continueLabel);
        // Nothing of the other language is left anywhere on the screens.
        for (const GameStrings::Entry& e : GameStrings::Table) {
            std::string_view other = c.language == Language::Chinese ? e.english : e.chinese;
            // The entry's position in the table is its id, recovered by subtracting the start of
            // the table from its address. This holds as long as the table stays in the order of
            // the ids.
            if (other == GameStrings::In(c.language, static_cast<GameStrings::Id>(&e - GameStrings::Table.data())))
                continue;  // the same in both ("Victory", "Defeat")
            for (const auto& [name, text] : result) EXPECT_NE(text, other) << name;
            for (const auto& [name, text] : lobby) EXPECT_NE(text, other) << name;
        }
        Fresh();
    }
}

TEST_F(ScreensLanguageTest, TheSettingsSwitchRewritesTheScreensAndIsSaved) {
    Build(std::nullopt);
    ASSERT_EQ(GameStrings::Current(), Language::Chinese);  // the tests' locale
    // With no option and nothing saved, the language comes from the locale, and starting the game
    // must not record that as the player's choice.
    EXPECT_FALSE(data->GetLanguage().has_value());
    ui->OpenSetting();
    Step();
    Button* toggle = scene->Find("Language")->transform()->Find("Toggle")->gameObject()->GetComponent<Button>();
    Tap(CenterOf(toggle));
    auto texts = Texts();
    // The tap rewrites screens that are already built, including the lobby title outside the
    // settings page. The button names the language now in use, not the one it would switch to.
    EXPECT_EQ(texts["Setting/Panel/Title"], "Settings");
    EXPECT_EQ(texts["Setting/Panel/Language/Toggle/Label"], "English");
    EXPECT_EQ(texts["Start/TitleBack/Title"], "Haulers");
    EXPECT_EQ(data->GetLanguage(), Language::English);
    Tap(CenterOf(toggle));
    EXPECT_EQ(Texts()["Start/TitleBack/Title"], "搬运大作战");
    // Switching back stores Chinese as an explicit choice; it does not clear the saved value, even
    // though the locale would give the same language.
    EXPECT_EQ(data->GetLanguage(), Language::Chinese);
}

TEST_F(ScreensLanguageTest, TheOptionWinsOverTheSavedChoiceWhichWinsOverTheLocale) {
    struct Case {
        std::optional<Language> option;
        std::optional<Language> saved;
        const char* title;  // the locale is Chinese
    };
    // In the last two rows the option and the saved choice disagree in both directions, so the
    // title shows which one won. The second row does the same for the saved choice against the
    // Chinese locale.
    const Case cases[] = {
        {std::nullopt, std::nullopt, "搬运大作战"},
        {std::nullopt, Language::English, "Haulers"},
        {Language::Chinese, Language::English, "搬运大作战"},
        {Language::English, Language::Chinese, "Haulers"},
    };
    for (const Case& c : cases) {
        // Each row starts from an empty save, so a language left by the row before cannot decide
        // the result. The saved choice is then written before Build, because the title is fixed
        // when the screens are built.
        prefs->Clear();
        if (c.saved) Data().SetLang(*c.saved);
        Build(c.option);
        EXPECT_EQ(Texts()["Start/TitleBack/Title"], c.title);
        Fresh();
    }
}

}  // namespace
