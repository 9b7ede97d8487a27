// The screens through a whole level as the UI dump lists them, four times a second: world labels
// never too small nor magnified past their glyphs, never under the HUD, none while the result page or the curtain is
// up; the countdown clear of the player and their home; the player's marker in every phase.
#include <nlohmann/json.hpp>

#include <set>
#include <sstream>
#include <vector>

#include "ScenarioFixture.h"
#include "characters/CharacterManager.h"
#include "characters/IDText.h"
#include "characters/MyCharacter.h"
#include "platform/render/Camera.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/UiDump.h"
#include "platform/ui/UiFont.h"
#include "platform/window/Screen.h"
#include "presentation/GameUIManager.h"
#include "world/Home.h"

namespace {

// One entry of the UI dump. The rectangle is in window pixels from the top left, and px stays 0
// for an entry that lists no px.
struct Line {
    std::string name, kind, text;
    float x = 0, y = 0, w = 0, h = 0, opacity = 0, px = 0;
};

// Writes the dump to a string and reads it back line by line. The first line is read and dropped
// before the loop; each line after it is parsed as a JSON object of its own.
std::vector<Line> Dump() {
    std::ostringstream out;
    UiDump::Write(out);
    std::istringstream in(out.str());
    std::vector<Line> lines;
    std::string s;
    std::getline(in, s);
    while (std::getline(in, s)) {
        auto j = nlohmann::json::parse(s);
        // The values fill the struct by position, so their order must follow the member order of
        // Line. The rect array is read as x, y, width, height.
        Line l{j["name"], j["kind"], j["text"], j["rect"][0], j["rect"][1], j["rect"][2], j["rect"][3], j["opacity"]};
        if (j.contains("px")) l.px = j["px"];
        lines.push_back(l);
    }
    return lines;
}

// Window pixels, origin top left; a tenth of a pixel of rounding is no overlap.
bool Meet(const Line& a, float x, float y, float w, float h) {
    // Boxes meet when they overlap by more than 0.2 pixels on both axes. If one ends at x = 10,
    // another starting at 9.9 does not meet it (10.1 is not below 10), while one starting at 9.7
    // does.
    constexpr float e = 0.2f;
    return a.x + e < x + w && x + e < a.x + a.w && a.y + e < y + h && y + e < a.y + a.h;
}
bool Meet(const Line& a, const Line& b) { return Meet(a, b.x, b.y, b.w, b.h); }

// Returns the first entry with exactly this name, or null. The pointer leads into the given
// vector, so it is valid only as long as that vector lives unchanged.
const Line* Find(const std::vector<Line>& lines, const std::string& name) {
    for (const Line& l : lines)
        if (l.name == name) return &l;
    return nullptr;
}

// A world point in window pixels (origin top left).
bool InWindow(const Vector3& world, Vector2& out) {
    // The screen point has y running upwards, so it is flipped, then scaled from screen size to
    // viewport size and shifted by the viewport's corner. With a screen height of 1280 and a
    // viewport 720 high at y = 0, a p.y of 1280 lands at 0 and a p.y of 0 at 720. A point behind
    // the camera returns false, though out is still written.
    Vector3 p = Camera::Main()->WorldToScreenPoint(world);
    PixelRect vp = Screen::Viewport();
    float sx = static_cast<float>(vp.w) / static_cast<float>(Screen::Width());
    float sy = static_cast<float>(vp.h) / static_cast<float>(Screen::Height());
    out = Vector2(static_cast<float>(vp.x) + p.x * sx, static_cast<float>(vp.y) + (Screen::Height() - p.y) * sy);
    return p.z > 0;
}

// ScenarioFixture already derives from testing::Test, so the window size comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class ScreensThroughALevel : public ScenarioFixture, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // The screen is reset after the scene has been shut down, so the window size of this run does
    // not carry over into the next test.
    void TearDown() override {
        ScenarioFixture::TearDown();
        Screen::Reset();
    }
};

TEST_P(ScreensThroughALevel, LabelsCountdownAndMarkerReadAtAGlance) {
    Screen::Reset();
    // The size is set before Start, so the scene is built for this window.
    Screen::SetWindowSize(GetParam().first, GetParam().second);
    Start(4, 0);
    GameUIManager* ui = FindObjectOfType<GameUIManager>();
    MyCharacter* player = CharacterManager::Instance()->GetPlayer();
    ASSERT_TRUE(ui && player);
    enum Phase { CountDown, Play, Homecoming, Finale, ResultPage };
    std::set<int> markerIn;
    std::set<std::string> pointers;
    std::set<int> tagIn;
    bool timeUp = false, curtainSeen = false, resultSeen = false, countDownSeen = false;
    int frame = 0;
    ASSERT_TRUE(PlayLevel([&] {
        // Steps are 1/60 s, so every fifteenth frame gives four samples a second. This return,
        // like a failed ASSERT further down, leaves just the callback: the level plays on.
        if (++frame % 15 != 0) return;
        std::vector<Line> lines = Dump();
        bool result = false, countDown = false, curtain = false;
        for (const Line& l : lines) {
            // These three flags describe the current sample alone. Searching with rfind from
            // position 0 and comparing with 0 tests whether the name starts with the prefix.
            curtain |= l.name == "CurtainCall" && l.opacity >= 0.05f;
            result |= l.name.rfind("Result/", 0) == 0;
            countDown |= l.name == "InGame/InGameCountDown/CountDownText" && l.opacity >= 0.05f;
        }
        // IsGameStart is false before play as well as after it. Time therefore counts as up only
        // past frame 60, with no countdown showing, and after an earlier sample has recorded the
        // marker under Play. Once set, it stays set.
        timeUp |= frame > 60 && !player->IsGameStart && !countDown && markerIn.count(Play);
        curtainSeen |= ui->CurtainShown();
        resultSeen |= result;
        for (const Line& w : lines) {
            if (w.kind != "world") continue;
            // px is the size in window pixels. The upper bound scales the baked glyph size by
            // viewport height over screen height, with 0.2 for rounding.
            EXPECT_GE(w.px, 12.0f) << w.name << " at frame " << frame;
            // Never drawn taller than its glyphs are rasterised: sharp, not magnified.
            EXPECT_LE(w.px, UiFont::BakePixels * static_cast<float>(Screen::Viewport().h) / Screen::Height() + 0.2f)
                << w.name << " at frame " << frame;
            EXPECT_FALSE(result) << w.name << " shows with the result page, frame " << frame;
            EXPECT_FALSE(curtain) << w.name << " shows with the curtain, frame " << frame;
            for (const Line& hud : lines) {
                // Labels are compared with HUD entries but not with one another, and an entry
                // below 0.05 opacity counts as invisible.
                if (hud.kind == "world" || hud.opacity < 0.05f) continue;
                EXPECT_FALSE(Meet(w, hud))
                    << w.name << " \"" << w.text << "\" under " << hud.name << ", frame " << frame;
            }
        }
        // Pointers and hints keep clear of the banner strip and of the rank rows.
        float banner = 110.0f * static_cast<float>(Screen::Viewport().h) / 1280.0f;
        for (const Line& pointer : lines) {
            bool isPointer = pointer.name == "Guide/HomeArrow" || pointer.name == "Guide/PieceArrow" ||
                             pointer.name == "Guide/HomeHint";
            if (!isPointer) continue;
            pointers.insert(pointer.name);
            EXPECT_GE(pointer.y + 0.2f, banner) << pointer.name << ", frame " << frame;
            for (const Line& row : lines) {
                if (row.name.rfind("InGame/InGamePlay/RankUI/", 0) == 0 && row.kind == "image") {
                    EXPECT_FALSE(Meet(pointer, row)) << pointer.name << " over " << row.name << ", frame " << frame;
                }
            }
        }
        if (countDown) {
            countDownSeen = true;
            // Find cannot return null here, because countDown was set from an entry of this very
            // name.
            const Line* number = Find(lines, "InGame/InGameCountDown/CountDownText");
            // The player from the feet to the name tag, and the middle of their home.
            Vector2 feet(0), head(0), home(0);
            ASSERT_TRUE(InWindow(player->transform()->Position(), feet));
            ASSERT_TRUE(InWindow(player->GetIDText()->Text()->transform()->Position(), head));
            // Window y grows downwards, so feet minus head is the height on screen, taken as at
            // least 8 pixels. The box starts at the head and is 0.8 of that height wide: at 100
            // pixels tall it reaches 40 to either side.
            float tall = std::max(8.0f, feet.y - head.y);
            EXPECT_FALSE(Meet(*number, head.x - tall * 0.4f, head.y, tall * 0.8f, tall)) << "frame " << frame;
            ASSERT_TRUE(InWindow(player->MyHome()->transform()->Position(), home));
            EXPECT_FALSE(Meet(*number, home.x - 1, home.y - 1, 2, 2)) << "frame " << frame;
            if (const Line* marker = Find(lines, "Guide/PlayerMarker")) {
                EXPECT_FALSE(Meet(*number, *marker));
            }
        }
        // The order decides the phase. timeUp and curtainSeen stay set once reached, so the later
        // phase has to be asked for first; with timeUp tested ahead of curtainSeen, no sample
        // would count as Finale. Play is what remains when nothing else fits.
        int phase = result ? ResultPage : curtainSeen ? Finale : timeUp ? Homecoming : countDown ? CountDown : Play;
        if (Find(lines, "Guide/PlayerMarker")) markerIn.insert(phase);
        if (Find(lines, "Player/NameTag")) tagIn.insert(phase);
    }));
    // The checks inside the callback prove nothing about a phase that no sample reached, so each
    // one must have been seen.
    EXPECT_TRUE(countDownSeen && timeUp && curtainSeen && resultSeen);
    for (int phase : {CountDown, Play, Homecoming, Finale}) EXPECT_TRUE(markerIn.count(phase)) << "phase " << phase;
    EXPECT_FALSE(markerIn.count(ResultPage));
    // The player's name tag stays up after time-up.
    for (int phase : {Play, Homecoming, Finale}) EXPECT_TRUE(tagIn.count(phase)) << "phase " << phase;
    EXPECT_TRUE(pointers.count("Guide/HomeArrow"));
}

// A narrow window (405 by 720, ratio 0.5625) and a wider one (768 by 1024, ratio 0.75).
INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, ScreensThroughALevel,
                         ::testing::Values(std::make_pair(405, 720), std::make_pair(768, 1024)));

}  // namespace
