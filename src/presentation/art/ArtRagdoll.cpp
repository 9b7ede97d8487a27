// Stub replaced once the physics bodies are available on this branch.
#include "presentation/art/Art.h"

namespace Art {
int BuildRagdoll(const CharacterArt&) { return 0; }
}  // namespace Art
