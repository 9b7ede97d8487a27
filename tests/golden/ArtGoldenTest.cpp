// Golden pictures of the art scene: the whole arena from above and the game's follow framing,
// after a second of animation, at a small portrait render size.
#include <gtest/gtest.h>

#include "GoldenImage.h"
#include "platform/render/GlFixture.h"
#include "presentation/art/ArtShowcase.h"

namespace {

using Framing = Art::ShowcaseOptions::Framing;

struct GoldenCase {
    const char* name;
    Art::ShowcaseOptions::Framing framing;
    float seconds;
};

class ArtGoldenTest : public GlFixture, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(ArtGoldenTest, MatchesReference) {
    const GoldenCase& c = GetParam();
    Screen::SetResolution(270, 480, false);
    Art::ShowcaseOptions opts;
    opts.framing = c.framing;
    Art::BuildShowcase(*scene, opts);
    StepSeconds(c.seconds);
    GoldenResult r = CompareGolden(Draw(), c.name);
    EXPECT_TRUE(r.ok) << r.message;
}

INSTANTIATE_TEST_SUITE_P(Showcase, ArtGoldenTest,
                         ::testing::Values(GoldenCase{"art_overview", Framing::Overview, 1.0f},
                                           GoldenCase{"art_follow", Framing::Follow, 1.0f},
                                           GoldenCase{"art_characters", Framing::Characters, 0.8f},
                                           GoldenCase{"art_characters_later", Framing::Characters, 2.1f}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
