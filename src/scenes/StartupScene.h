#pragma once
// The start-up scene (build index 0): the login, the advert placeholders, the banner request and
// the age-rating tip. The root object with all of them is kept across the load of the game scene,
// so the placeholders keep answering the SDK's adverts during play.
#include <memory>

#include "scenes/LaunchOptions.h"

class ADManager;
class LocalChannelSdk;
class Scene;
class Transform;

constexpr int kStartupSceneIndex = 0;

// The local SDK for these options: data directory, login answer (--sdk-login), headless play.
std::shared_ptr<LocalChannelSdk> MakeLocalSdk(const LaunchOptions& options, bool testScreens);

// Installs the local SDK for `options` and registers the start-up scene under build index 0.
void RegisterStartupScene(const LaunchOptions& options);

// Builds the start-up scene's objects into `scene` (the registered builder; tests call it too).
void BuildStartupScene(Scene& scene);

// The advert placeholders with their ADManager, under `parent` (also used by the SDK test screens).
ADManager* BuildAdverts(Scene& scene, Transform* parent);
