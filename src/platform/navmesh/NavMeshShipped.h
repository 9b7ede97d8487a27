#pragma once
// Navigation meshes baked when the game is built. The build's bake tool (tools/NavMeshBakeTool.cpp)
// bakes the arena of each scene file the game ships and writes the mesh, with the key of what it
// was baked from, into a generated source that hands it over here as the program starts.
// NavMesh::Bake computes the key of its source first and loads the shipped mesh with that key
// instead of baking; any other source (an edited scene file, other bake settings, a new version
// of the bake) misses and is baked afresh. Desktop only: the browser bakes at start-up.
#include <cstddef>
#include <vector>

struct NavMeshShippedMesh {
    // Everything the bake read, as bytes (see NavMeshShipped::LastBake).
    const unsigned char* Key = nullptr;
    size_t KeySize = 0;
    // Detour's tile data for the mesh.
    const unsigned char* Data = nullptr;
    size_t DataSize = 0;
};

// Where the current mesh came from.
enum class NavMeshOrigin {
    None,      // no mesh
    Baked,     // baked from its source
    Shipped,   // a copy of a mesh baked with the build
    Repeated,  // a copy of the last mesh this process baked (the same source again)
};

namespace NavMeshShipped {
// Adds a mesh; its bytes are not copied and must stay (the generated source's are static).
// Returns true, so that a static initialiser may call it.
bool Add(const NavMeshShippedMesh& mesh);
const std::vector<NavMeshShippedMesh>& All();
// Drops every shipped mesh and the copy of the last bake, so that the next bake bakes.
void Forget();

NavMeshOrigin LastOrigin();
// The key and Detour data of the last mesh this process baked itself (not one it copied);
// false when it has baked none since Forget.
bool LastBake(std::vector<unsigned char>& key, std::vector<unsigned char>& data);
}  // namespace NavMeshShipped
