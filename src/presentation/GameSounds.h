#pragma once
// The game's sounds, synthesized at start-up.
#include <memory>

class AudioClip;

namespace GameSounds {
using Clip = std::shared_ptr<const AudioClip>;
// A cheerful loop of a few bars (bass, chords, melody and drums).
Clip MusicLoop();
Clip Click();
Clip PickUp();
Clip Coin();
// Variants differ in pitch and length.
Clip MissileLaunch(int variant);
Clip Explosion(int variant);
Clip Hit();
Clip Stun();
}  // namespace GameSounds
