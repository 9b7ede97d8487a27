#pragma once
// The look of the start-up scene's pieces: the start-up screen, the login-failure panel with its
// retry button, the age-rating tip and the advert placeholders (each clearly labelled as an
// advert). Each function builds one object tree and returns its root.
#include "services/AdvertPlaceholder.h"

class FirstIn;
class GameObject;
class Scene;
class Transform;

namespace StartupViews {
GameObject* Screen(Scene& scene);
GameObject* LoginFailedPanel(Scene& scene, Transform* parent, FirstIn* firstIn);
GameObject* AgeTip(Scene& scene, Transform* parent);
GameObject* Advert(Scene& scene, Transform* parent, AdvertKind kind);
}  // namespace StartupViews
