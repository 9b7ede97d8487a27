#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/ui/UiDump.h"
#include "platform/window/Screen.h"
#include "presentation/PresentationFixture.h"
#include "scenes/StartupViews.h"

namespace {

using A = UiTestAccess;

class ScreensLayoutTest : public PresentationFixture {};

// The lobby as a bug report's --dump-ui sees it: a screen line, then each visible element with
// its text, window rectangle and opacity; every label at least 12 pixels high at 405 x 720.
TEST_F(ScreensLayoutTest, TheUiDumpListsTheLobby) {
    Screen::SetWindowSize(405, 720);
    std::ostringstream out;
    int lines = UiDump::Write(out);
    std::istringstream in(out.str());
    std::string line;
    std::getline(in, line);
    auto head = nlohmann::json::parse(line);
    EXPECT_EQ(head["screen"], nlohmann::json({720, 1280}));
    EXPECT_EQ(head["window"], nlohmann::json({405, 720}));
    std::map<std::string, nlohmann::json> byName;
    int count = 0;
    while (std::getline(in, line)) {
        auto j = nlohmann::json::parse(line);
        byName[j["name"]] = j;
        ++count;
        if (j["kind"] == "text" && !j["text"].get<std::string>().empty()) {
            EXPECT_GE(j["px"].get<float>(), 12.0f) << j["name"];
        }
        EXPECT_GT(j["opacity"].get<float>(), 0.0f);
    }
    EXPECT_EQ(count, lines);
    ASSERT_TRUE(byName.count("Start/StartButton/Label"));
    EXPECT_EQ(byName["Start/StartButton/Label"]["text"], "开始游戏");
    EXPECT_EQ(byName["Start/TitleBack/Title"]["text"], "搬运大作战");
    EXPECT_EQ(byName["Start/Coins/CoinText"]["text"], "0");
    // The start button sits low in the window, in window pixels from the top left.
    auto rect = byName["Start/StartButton"]["rect"];
    EXPECT_NEAR(rect[0].get<float>(), (405 - 440 * 0.5625f) / 2, 0.2f);
    EXPECT_NEAR(rect[1].get<float>() + rect[3].get<float>(), 720 - 200 * 0.5625f, 0.2f);
    // Hidden pages are not listed.
    EXPECT_FALSE(byName.count("Result/ResultText"));
    EXPECT_FALSE(byName.count("Pause"));
}

// For its three seconds the age tip covers neither the title nor the countdown, nor a control
// of the lobby or the HUD.
TEST_F(ScreensLayoutTest, TheAgeTipCoversNoTitleCountdownOrControl) {
    GameObject* tip = StartupViews::AgeTip(*scene, scene->Find("Canvas")->transform());
    UiRect tipRect = tip->GetComponent<RectTransform>()->ScreenRect();
    for (const char* other :
         {"Title", "CountDownText", "Coins", "StartButton", "SettingButton", "PauseButton", "Clock", "RankUI"}) {
        GameObject* obj = scene->Find(other);
        ASSERT_NE(obj, nullptr) << other;
        UiRect r = obj->GetComponent<RectTransform>()->ScreenRect();
        bool overlap =
            tipRect.min.x < r.max.x && r.min.x < tipRect.max.x && tipRect.min.y < r.max.y && r.min.y < tipRect.max.y;
        EXPECT_FALSE(overlap) << other;
    }
}

}  // namespace
