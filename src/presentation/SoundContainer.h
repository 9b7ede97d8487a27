#pragma once
// The game's clips, filled in the scene (GameSoundFactory synthesizes them).
#include <memory>
#include <vector>

#include "core/Singleton.h"

class AudioClip;
using ClipPtr = std::shared_ptr<const AudioClip>;

class SoundContainer : public Singleton<SoundContainer> {
public:
    std::vector<ClipPtr> BGM;
    std::vector<ClipPtr> Missiles;
    ClipPtr Click;
    ClipPtr GetItem;
    ClipPtr GetCoin;
    std::vector<ClipPtr> Bombs;
    ClipPtr Hit;
    ClipPtr Stun;
};
