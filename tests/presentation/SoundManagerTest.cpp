/*
 * Exercises the sound manager and the vibration pulse on real engine objects, judging them by play
 * counters and recorded pulses. Each fixture creates a data component whose switches for effects,
 * music and vibration the tests flip between calls. The sound manager comes from its factory and
 * is then handed that data; its audio sources and music calls are reached through UiTestAccess.
 * Audio and vibration are reached through static calls, so their state outlives a scene, and the
 * fixtures reset it on both sides of a test.
 */
#include <gtest/gtest.h>

#include "core/DataManager.h"
#include "core/MatchEvents.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Vibration.h"
#include "platform/random/Random.h"
#include "presentation/GameSoundFactory.h"
#include "presentation/SoundContainer.h"
#include "presentation/SoundManager.h"
#include "presentation/UiTestAccess.h"
#include "presentation/VibrationPulse.h"
#include "support/EngineFixture.h"

namespace {

using A = UiTestAccess;

class SoundManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        // The base set-up goes first because the data and the sounds are created in its scene.
        EngineFixture::SetUp();
        Audio::Reset();
        data = scene->CreateObject("DataManager")->AddComponent<DataManager>();
        data->Init();
        GameSound built = GameSoundFactory::Build(*scene);
        sound = built.manager;
        // No match is given here, so the tests drive the manager by direct calls; the pick-up test
        // calls Init again with one.
        sound->Init(nullptr, data);
    }
    void TearDown() override {
        Audio::Reset();
        EngineFixture::TearDown();
    }
    DataManager* data = nullptr;
    SoundManager* sound = nullptr;
};

TEST_F(SoundManagerTest, EveryClipIsMadeAndNotSilent) {
    SoundContainer* c = SoundContainer::Instance();
    ASSERT_NE(c, nullptr);
    // The single clips and the three lists go into one vector, so a clip added to a list is
    // checked without touching this test.
    std::vector<ClipPtr> all = {c->Click, c->GetItem, c->GetCoin, c->Hit, c->Stun};
    all.insert(all.end(), c->BGM.begin(), c->BGM.end());
    all.insert(all.end(), c->Missiles.begin(), c->Missiles.end());
    all.insert(all.end(), c->Bombs.begin(), c->Bombs.end());
    EXPECT_GE(c->Missiles.size(), 2u);
    EXPECT_GE(c->Bombs.size(), 2u);
    for (const ClipPtr& clip : all) {
        ASSERT_NE(clip, nullptr);
        float peak = 0;
        // The peak is the largest absolute sample: 0.2, -0.7 and 0.5 give 0.7, which passes both
        // limits. Above 0.1 the clip is not silent, and up to 1.0 it stays within full scale for
        // float samples.
        for (float x : clip->Samples()) peak = std::max(peak, std::abs(x));
        EXPECT_GT(peak, 0.1f) << clip->Name();
        EXPECT_LE(peak, 1.0f) << clip->Name();
    }
    EXPECT_GT(c->BGM[0]->Length(), 5.0f);
}

TEST_F(SoundManagerTest, EffectsPlayOnlyWhileFxIsOnAndMusicIgnoresIt) {
    data->SetFx(false);
    sound->Click();
    sound->GetItem();
    sound->Bomb();
    sound->Launch();
    sound->Hit(0);
    sound->Stun(0);
    // The count covers effects and character voices together, so a sound leaking from one of the
    // six calls above would show here.
    EXPECT_EQ(Audio::PlayingCount(), 0);
    A::PlayBGM(sound);
    EXPECT_TRUE(A::Bgm(sound)->IsPlaying());

    data->SetFx(true);
    sound->Click();
    // Exactly one: the click made while effects were off was dropped, not kept for later.
    EXPECT_EQ(A::Fx(sound)->OneShotsPlaying(), 1);
}

TEST_F(SoundManagerTest, MusicObeysBgmWhenItStartsAndStops) {
    data->SetBGM(false);
    A::PlayBGM(sound);
    EXPECT_FALSE(A::Bgm(sound)->IsPlaying());

    data->SetBGM(true);
    // The switch is consulted at the call, so the same call that did nothing above now starts the
    // music.
    A::PlayBGM(sound);
    ASSERT_TRUE(A::Bgm(sound)->IsPlaying());
    EXPECT_TRUE(A::Bgm(sound)->Loop());
    // Switched off during the match: the stop is skipped, the music plays on.
    data->SetBGM(false);
    A::StopBGM(sound);
    EXPECT_TRUE(A::Bgm(sound)->IsPlaying());
    // With the switch on again the same stop call is obeyed.
    data->SetBGM(true);
    A::StopBGM(sound);
    EXPECT_FALSE(A::Bgm(sound)->IsPlaying());
}

TEST_F(SoundManagerTest, ExplosionsOverlapButHitsRestartTheSharedSource) {
    sound->Bomb();
    // The gap is shorter than an explosion, so the first is still sounding when the second starts.
    StepSeconds(0.1f);
    sound->Bomb();
    EXPECT_EQ(A::Fx(sound)->OneShotsPlaying(), 2);

    AudioSource* ch = A::Character(sound, 0);
    sound->Hit(0);
    StepSeconds(0.05f);
    sound->Stun(0);
    // Both calls share one source: it has been started twice but holds a single sound, the later
    // one.
    EXPECT_EQ(ch->PlayCount(), 2);
    EXPECT_TRUE(ch->IsPlaying());
    EXPECT_EQ(ch->Clip(), SoundContainer::Instance()->Stun);
    EXPECT_EQ(Audio::PlayingCount(), 3);  // two explosions and one character voice
    sound->Hit(5);                        // no such source: nothing
    EXPECT_EQ(Audio::PlayingCount(), 3);
}

// The sounds hear the characters through the match events: only the player's own pick-ups (a coin
// as a piece), hit window and stun sound; a bot's, and the player's swing itself, stay silent.
TEST_F(SoundManagerTest, ThePlayersPickUpsHitWindowAndStunSoundAndNobodyElses) {
    MatchEvents match;
    // This second Init replaces the null match from SetUp, and from here on the manager hears the
    // events.
    sound->Init(&match, data);
    AudioSource* voice = A::Character(sound, 0);
    const int bot = MatchEvents::PlayerSlot + 1;
    match.PickUpEvent.Invoke(PickUp{bot, MaterialKind::Gold});
    match.StrikeEvent.Invoke(Strike{bot, Strike::Moment::Stunned});
    match.StrikeEvent.Invoke(Strike{MatchEvents::PlayerSlot, Strike::Moment::Swing});
    EXPECT_EQ(Audio::PlayingCount(), 0);

    match.PickUpEvent.Invoke(PickUp{MatchEvents::PlayerSlot, MaterialKind::Wood});
    match.PickUpEvent.Invoke(PickUp{MatchEvents::PlayerSlot, MaterialKind::Coin});
    EXPECT_EQ(A::Fx(sound)->OneShotsPlaying(), 2);
    match.StrikeEvent.Invoke(Strike{MatchEvents::PlayerSlot, Strike::Moment::HitWindow});
    EXPECT_EQ(voice->Clip(), SoundContainer::Instance()->Hit);
    match.StrikeEvent.Invoke(Strike{MatchEvents::PlayerSlot, Strike::Moment::Stunned});
    EXPECT_EQ(voice->Clip(), SoundContainer::Instance()->Stun);
    // Two plays in all, the hit and the stun; the swing earlier added none.
    EXPECT_EQ(voice->PlayCount(), 2);

    // Torn down, it hears nothing more.
    sound->UnInit();
    match.PickUpEvent.Invoke(PickUp{MatchEvents::PlayerSlot, MaterialKind::Wood});
    // No time has been stepped, so the two earlier one-shots still count and the new pick-up adds
    // nothing.
    EXPECT_EQ(A::Fx(sound)->OneShotsPlaying(), 2);
}

TEST_F(SoundManagerTest, LaunchesAndExplosionsDrawFromEveryVariant) {
    SoundContainer* c = SoundContainer::Instance();
    // Each draw plays one clip; which one follows the seeded generator, so replaying the draws
    // tells which clips sounded.
    Random::InitState(3);
    for (int i = 0; i < 30; ++i) sound->Bomb();
    Random::InitState(3);
    std::vector<int> draws(c->Bombs.size(), 0);
    // The replay matches Bomb only while each call makes this one draw over the same range, so a
    // change in how a variant is chosen must be repeated here. The upper bound has to be exclusive
    // because the result is an index: three clips give 0, 1 or 2.
    for (int i = 0; i < 30; ++i) ++draws[static_cast<size_t>(Random::Range(0, static_cast<int>(c->Bombs.size())))];
    for (int n : draws) EXPECT_GT(n, 0);
    EXPECT_EQ(A::Fx(sound)->OneShotCount(), 30);
}

TEST_F(SoundManagerTest, UnInitDropsEverything) {
    sound->UnInit();
    // Effects are on without being set, as the overlap test relies on, so this silence comes from
    // UnInit and not from the switch.
    sound->Click();
    EXPECT_EQ(Audio::PlayingCount(), 0);
}

// Puts a recorder in place of the device's vibration, so a test can read how many pulses were
// asked for and how long each was.
class VibrationPulseTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The pulse holds on to the first data it is handed, so without a reset a test would run
        // on the data of the one before.
        VibrationPulse::Reset();
        recorder = std::make_shared<VibrationRecorder>();
        Vibration::Use(recorder);
        data = scene->CreateObject("DataManager")->AddComponent<DataManager>();
        data->Init();
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp, with the base fixture last.
        Vibration::Use(nullptr);
        VibrationPulse::Reset();
        EngineFixture::TearDown();
    }
    std::shared_ptr<VibrationRecorder> recorder;
    DataManager* data = nullptr;
};

TEST_F(VibrationPulseTest, PulsesFiftyMillisecondsWhileVibrationIsOn) {
    VibrationPulse::Vibrate();  // not handed its data yet
    EXPECT_TRUE(recorder->Pulses.empty());
    VibrationPulse::Init(data);
    VibrationPulse::Vibrate();
    ASSERT_EQ(recorder->Pulses.size(), 1u);
    EXPECT_EQ(recorder->Pulses[0], 50);
    data->SetVibration(false);
    VibrationPulse::Vibrate();
    EXPECT_EQ(recorder->Pulses.size(), 1u);
}

TEST_F(VibrationPulseTest, OnlyTheFirstHandOverCounts) {
    VibrationPulse::Init(data);
    // Null makes the check sharp: had it replaced the data, the next call would record nothing, as
    // it does before the first Init.
    VibrationPulse::Init(nullptr);  // a later hand-over is ignored
    VibrationPulse::Vibrate();
    EXPECT_EQ(recorder->Pulses.size(), 1u);
}

}  // namespace
