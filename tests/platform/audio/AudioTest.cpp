/*
 * Checks playback through AudioSource, the mixing and holding of voices in Audio, the opening of a
 * device and the recording of vibration pulses. Voices belong to the static Audio state, so the
 * tests that play reset it before and after. A voice moves on in two ways here: by stepping the
 * engine's time, or by Mix drawing frames from it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Synth.h"
#include "platform/audio/Vibration.h"
#include "platform/log/Log.h"
#include "support/EngineFixture.h"

namespace {

// Silence provides a buffer of the right length and the tone is then added over all of it, so the
// clip sounds from start to end.
std::shared_ptr<const AudioClip> ClipOf(float seconds) {
    auto s = Synth::Silence(seconds);
    Synth::AddTone(s, Synth::Wave::Sine, 0, seconds, 440, 440, 1.0f);
    return std::make_shared<AudioClip>("tone", std::move(s));
}

class AudioTest : public EngineFixture {
protected:
    // The base goes first because the scene that holds the source comes from it; TearDown undoes
    // the two in the opposite order.
    void SetUp() override {
        EngineFixture::SetUp();
        Audio::Reset();
        source = scene->CreateObject("Source")->AddComponent<AudioSource>();
    }
    void TearDown() override {
        Audio::Reset();
        EngineFixture::TearDown();
    }
    AudioSource* source = nullptr;
};

TEST_F(AudioTest, PlayRunsUntilTheClipEndsAndPlayAgainRestarts) {
    source->SetClip(ClipOf(0.5f));
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    // 0.3 s before the restart and 0.3 s after make 0.6 s, more than the clip's 0.5 s, so the
    // voice is still alive only if the second Play went back to the start. Another 0.3 s then
    // passes the end.
    StepSeconds(0.3f);
    source->Play();  // restarts from the beginning
    StepSeconds(0.3f);
    EXPECT_TRUE(source->IsPlaying());
    StepSeconds(0.3f);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Audio::PlayingCount(), 0);
}

// A clip made on first use plays its whole length without a device and is synthesized only when
// its samples are asked for (a device mixing it), once.
TEST_F(AudioTest, AClipMadeOnFirstUseIsMadeOnceAndOnlyWhenHeard) {
    int made = 0;
    const size_t count = Synth::Silence(0.5f).size();
    auto clip = std::make_shared<AudioClip>("lazy", count, [&made] {
        ++made;
        return std::vector<float>(10, 0.5f);  // shorter than told: padded with silence
    });
    EXPECT_FLOAT_EQ(clip->Length(), 0.5f);
    source->SetClip(clip);
    source->Play();
    StepSeconds(0.4f);
    EXPECT_TRUE(source->IsPlaying());
    StepSeconds(0.2f);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(made, 0);
    // Room for 32 stereo frames, two floats each.
    std::vector<float> mixed(64, 1.0f);
    Audio::Play(clip, false, 1.0f);
    Audio::Mix(mixed.data(), 32);
    EXPECT_EQ(made, 1);
    EXPECT_GT(mixed[0], 0.0f);
    // The maker gave 10 samples, yet the clip has the full promised count and its last sample is
    // silence.
    EXPECT_EQ(clip->Samples().size(), count);
    EXPECT_EQ(clip->Samples()[count - 1], 0.0f);
    EXPECT_EQ(made, 1);
}

TEST_F(AudioTest, LoopingPlaysUntilStoppedAndDisablingStops) {
    source->SetClip(ClipOf(0.2f));
    source->SetLoop(true);
    source->Play();
    // Five times the length of the 0.2 s clip.
    StepSeconds(1.0f);
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());

    source->Play();
    source->gameObject()->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, OneShotsOverlapWithoutTouchingTheMainVoice) {
    auto boom = ClipOf(0.4f);
    source->PlayOneShot(boom);
    StepSeconds(0.1f);
    source->PlayOneShot(boom);
    EXPECT_EQ(source->OneShotsPlaying(), 2);
    EXPECT_FALSE(source->IsPlaying());
    // The first shot is now 0.45 s old and past its 0.4 s, the second only 0.35 s, so one remains.
    StepSeconds(0.35f);
    EXPECT_EQ(source->OneShotsPlaying(), 1);
}

TEST(AudioMixer, MixesVoicesIntoStereoAndLimitsThePeak) {
    Audio::Reset();
    auto clip = ClipOf(0.1f);
    // Eight voices of one clip, started together, run in step and add up rather than cancel, which
    // gives the limiter a peak to hold down.
    for (int i = 0; i < 8; ++i) Audio::Play(clip, false, 1.0f);
    std::vector<float> out(2 * 256, 0.0f);
    Audio::Mix(out.data(), 256);
    float peak = 0;
    // Samples are interleaved left, right, so each step of two visits one frame.
    for (size_t i = 0; i < out.size(); i += 2) {
        EXPECT_FLOAT_EQ(out[i], out[i + 1]);
        peak = std::max(peak, std::abs(out[i]));
    }
    EXPECT_GT(peak, 0.5f);
    EXPECT_LT(peak, 1.0f / 0.3f);
    Audio::Reset();
}

// The pause screen's hold: silence out, and every voice waits where it was until the hold ends.
TEST(AudioMixer, AHeldMixerSendsSilenceAndKeepsItsVoicesWhereTheyWere) {
    Audio::Reset();
    uint32_t shot = Audio::Play(ClipOf(0.05f), false, 1.0f);
    Audio::SetHeld(true);
    // Filled with ones so that the zeros found later must have been written by Mix.
    std::vector<float> out(2 * 4096, 1.0f);
    Audio::Mix(out.data(), 4096);  // longer than the clip
    Audio::Advance(1.0f);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float x) { return x == 0.0f; }));
    EXPECT_TRUE(Audio::IsPlaying(shot));
    Audio::SetHeld(false);
    // The first 256 frames after the hold are heard, so neither Mix nor Advance used up the clip
    // meanwhile; the next 4096 run past its end.
    Audio::Mix(out.data(), 256);
    EXPECT_TRUE(std::any_of(out.begin(), out.end(), [](float x) { return x != 0.0f; }));
    Audio::Mix(out.data(), 4096);
    EXPECT_FALSE(Audio::IsPlaying(shot));
    Audio::Reset();
}

TEST(AudioDevice, OpensWithTheDummyDriverOrStaysSilentWithOneLogLine) {
    Log::StartCapture();
    bool open = Audio::OpenDevice();
    auto lines = Log::StopCapture();
    // Either outcome passes, since a machine may have no audio driver: an open device logs
    // nothing, a failed one exactly one line.
    EXPECT_EQ(lines.size(), open ? 0u : 1u);
    Audio::Reset();
    EXPECT_FALSE(Audio::HasDevice());
}

TEST(VibrationTest, TheRecorderKeepsEveryPulse) {
    auto recorder = std::make_shared<VibrationRecorder>();
    Vibration::Use(recorder);
    Vibration::Vibrate(50);
    Vibration::Vibrate(0);  // nothing to do
    Vibration::Use(nullptr);
    Vibration::Vibrate(50);  // the desktop default: no controller, nothing happens
    ASSERT_EQ(recorder->Pulses.size(), 1u);
    EXPECT_EQ(recorder->Pulses[0], 50);
}

}  // namespace
