// The headless screenshot and UI dump: both start the game scene at once with the autoplay
// thumb, step the same fixed clock and show the same moment.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/window/Screen.h"
#include "scenes/HeadlessRunner.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(HeadlessCaptureTest, TheScreenshotAndTheDumpAtOneTimeShowTheSameScreen) {
    // In the countdown, in play (the lobby is left at once), and on the result page.
    for (float at : {3.0f, 30.0f, 82.0f}) {
        SCOPED_TRACE(at);
        TempFolder scratch;  // a fresh save each time
        const fs::path& dir = scratch.path();
        LaunchOptions shot;
        shot.headless = true;
        shot.seed = 2;
        shot.at = at;
        shot.dataDir = (dir / "a").string();
        shot.screenshot = (dir / "shot.png").string();
        shot.dumpUi = (dir / "shot.jsonl").string();
        fs::create_directories(shot.dataDir);
        ASSERT_EQ(RunHeadlessCapture(shot), 0);
        LaunchOptions dump = shot;
        dump.screenshot.clear();
        dump.dataDir = (dir / "b").string();
        dump.dumpUi = (dir / "dump.jsonl").string();
        fs::create_directories(dump.dataDir);
        ASSERT_EQ(RunHeadlessCapture(dump), 0);

        EXPECT_GT(fs::file_size(shot.screenshot), 1000u);
        std::string a = Slurp(shot.dumpUi);
        EXPECT_EQ(a, Slurp(dump.dumpUi));
        EXPECT_EQ(a.find("\"Start/StartButton\""), std::string::npos) << "the lobby is still up";
    }
    Screen::Reset();
}

}  // namespace
