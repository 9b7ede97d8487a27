// haulers_navbake: bakes the arena's navigation mesh of each scene file the game ships, with the
// game's own bake, and writes the meshes into a C++ source compiled into the game:
//
//     haulers_navbake OUT.cpp SCENE.json [SCENE.json ...]
//
// Each mesh goes with its key (everything the bake read); at start-up NavMesh::Bake loads the
// mesh whose key is that of its source instead of baking, and bakes whatever matches none.
// Scenes that give the same arena share one mesh. A scene file that does not load, or an arena
// that does not bake, fails the build with the loader's or the bake's message.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "platform/navmesh/NavMesh.h"
#include "platform/navmesh/NavMeshShipped.h"
#include "scenes/ArenaGeometry.h"
#include "scenes/GameSceneLoader.h"

namespace {

struct Mesh {
    std::vector<unsigned char> key;
    std::vector<unsigned char> data;
    std::vector<std::string> scenes;
};

void WriteBytes(std::ofstream& out, const char* name, const std::vector<unsigned char>& bytes) {
    out << "const unsigned char " << name << "[] = {";
    for (size_t i = 0; i < bytes.size(); ++i) {
        out << (i % 24 == 0 ? "\n    " : " ") << static_cast<unsigned>(bytes[i]) << ',';
    }
    out << "\n};\n";
}

bool Write(const std::string& path, const std::vector<Mesh>& meshes) {
    std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << "// Written by haulers_navbake at build time: the navigation meshes of the shipped scenes.\n"
               "#include \"platform/navmesh/NavMeshShipped.h\"\n\nnamespace {\n\n";
        for (size_t m = 0; m < meshes.size(); ++m) {
            out << "//";
            for (const std::string& s : meshes[m].scenes) out << ' ' << s;
            out << '\n';
            std::string n = std::to_string(m);
            WriteBytes(out, ("kKey" + n).c_str(), meshes[m].key);
            WriteBytes(out, ("kData" + n).c_str(), meshes[m].data);
            out << '\n';
        }
        out << "[[maybe_unused]] const bool kShipped =";
        for (size_t m = 0; m < meshes.size(); ++m) {
            std::string n = std::to_string(m);
            out << (m ? " &&" : "") << "\n    NavMeshShipped::Add({kKey" << n << ", sizeof kKey" << n << ", kData" << n
                << ", sizeof kData" << n << "})";
        }
        out << ";\n\n}  // namespace\n";
        out.close();
        if (!out) {
            std::fprintf(stderr, "haulers_navbake: cannot write %s\n", tmp.c_str());
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::fprintf(stderr, "haulers_navbake: cannot replace %s: %s\n", path.c_str(), ec.message().c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: haulers_navbake OUT.cpp SCENE.json [SCENE.json ...]\n");
        return 2;
    }
    NavMeshShipped::Forget();
    std::vector<Mesh> meshes;
    for (int i = 2; i < argc; ++i) {
        std::string path = argv[i];
        SceneLoadResult loaded = GameSceneLoader::LoadFile(path);
        if (!loaded.data) {
            std::fprintf(stderr, "haulers_navbake: %s\n", loaded.error.c_str());
            return 1;
        }
        NavMeshSource source = ArenaGeometry::NavSource(*loaded.data);
        source.Origin = path;
        Mesh mesh;
        if (!NavMesh::Bake(source) || !NavMeshShipped::LastBake(mesh.key, mesh.data)) {
            std::fprintf(stderr, "haulers_navbake: %s: the arena's navigation mesh did not bake\n", path.c_str());
            return 1;
        }
        std::string name = std::filesystem::path(path).filename().string();
        bool known = false;
        for (Mesh& m : meshes) {
            if (m.key == mesh.key) {
                m.scenes.push_back(name);
                known = true;
            }
        }
        if (!known) {
            mesh.scenes.push_back(name);
            meshes.push_back(std::move(mesh));
        }
        NavMeshShipped::Forget();  // the next scene bakes afresh too
    }
    NavMesh::Clear();
    return Write(argv[1], meshes) ? 0 : 1;
}
