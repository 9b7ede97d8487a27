#pragma once
// A fixed scene that shows every piece of art at once, as a match in full swing would: the
// arena with its homes, eight characters in different animations, a field of pieces, the turret
// and falling missiles with their effects. It serves the render benchmark and the golden-image
// tests, and is a quick way to look at the art while working on it.
class Scene;
class Camera;

namespace Art {

struct ShowcaseOptions {
    int pieces = 160;
    // Framing: the whole arena from high above, the game's follow camera behind the player's
    // character, or a close look at the eight characters from the front.
    enum class Framing { Overview, Follow, Characters };
    Framing framing = Framing::Overview;
};

// Builds into `scene` (objects are created in it); returns the main camera.
Camera* BuildShowcase(Scene& scene, const ShowcaseOptions& options = {});

}  // namespace Art
