#pragma once
// The SDK test screens (haulers --sdk-test): a scene of their own, outside the game's flow, on
// which every channel-SDK operation can be tried by hand and its answer read in the log.
#include "scenes/LaunchOptions.h"

class Scene;

constexpr int kSdkTestSceneIndex = 2;

// Installs the local SDK for `options` (interstitial frequency rules off: the screens are for
// trying things by hand) and registers the screens under kSdkTestSceneIndex.
void RegisterSdkTestScene(const LaunchOptions& options);

void BuildSdkTestScene(Scene& scene);
