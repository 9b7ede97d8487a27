// What one process keeps from a game scene to the next: nothing of the scene that is gone.
#include <climits>
#include <memory>

#include "ScenarioFixture.h"
#include "core/DataManager.h"
#include "platform/audio/Vibration.h"
#include "presentation/VibrationPulse.h"

namespace {

class SecondScene : public ScenarioFixture {
protected:
    void TearDown() override {
        Vibration::Use(nullptr);
        ScenarioFixture::TearDown();
    }
};

TEST_F(SecondScene, TheVibrationPulseReadsTheNewScenesSettings) {
    Start(1);
    recorder->Detach();
    App::Get().RemoveService(thumb.get());
    Start(2);
    auto pulses = std::make_shared<VibrationRecorder>();
    Vibration::Use(pulses);
    prefs->SetBool("Vibration", false);
    VibrationPulse::Vibrate();
    EXPECT_TRUE(pulses->Pulses.empty());
    prefs->SetBool("Vibration", true);
    VibrationPulse::Vibrate();
    EXPECT_EQ(pulses->Pulses.size(), 1u);
    // Once this scene is gone too, the pulse has nothing to read.
    App::Shutdown();
    VibrationPulse::Vibrate();
    EXPECT_EQ(pulses->Pulses.size(), 1u);
}

TEST_F(SecondScene, TheLevelCounterStopsAtTheLargestInt) {
    Start(3, INT_MAX);
    ASSERT_TRUE(PlayLevel());
    EXPECT_EQ(prefs->GetInt("Level", 0), INT_MAX);
}

// A recorder that outlives the scene it watched lets go of it safely: the scene's callbacks
// detached its handles when they went. The next scene's recorder records as ever.
TEST_F(SecondScene, ARecorderOutlivingItsSceneLetsGoSafely) {
    Start(1);
    std::unique_ptr<MatchRecorder> old = std::move(recorder);
    App::Get().RemoveService(thumb.get());
    App::Shutdown();
    old.reset();
    Start(2);
    ASSERT_TRUE(PlayLevel());
    EXPECT_EQ(recorder->Finished().size(), 1u);
}

}  // namespace
