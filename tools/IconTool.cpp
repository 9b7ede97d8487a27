// haulers_icons: writes the game's icon as a PNG file, for the desktop package and the web page.
//
//     haulers_icons [--maskable] SIZE OUT.png
//
// SIZE is the width and height in pixels. --maskable fills the whole square and keeps the motif
// inside the central safe circle, for launchers that cut the icon to their own shape.
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <system_error>

#include "presentation/art/ArtIcon.h"

// libstb ships compiled: the declarations only.
#include <stb_image_write.h>

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: haulers_icons [--maskable] SIZE OUT.png\n"
                 "  SIZE: the icon's width and height in pixels, %d to %d\n",
                 Art::IconMinPixels, Art::IconMaxPixels);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int first = 1;
    bool maskable = false;
    if (argc > 1 && std::string_view(argv[1]) == "--maskable") {
        maskable = true;
        first = 2;
    }
    if (argc - first != 2) return Usage();
    std::string_view sizeText = argv[first];
    std::string out = argv[first + 1];
    int size = 0;
    auto [end, ec] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
    if (ec != std::errc() || end != sizeText.data() + sizeText.size() || size < Art::IconMinPixels ||
        size > Art::IconMaxPixels) {
        std::fprintf(stderr, "haulers_icons: SIZE '%.*s' is not a whole number from %d to %d\n",
                     static_cast<int>(sizeText.size()), sizeText.data(), Art::IconMinPixels, Art::IconMaxPixels);
        return 2;
    }
    if (out.empty() || out.front() == '-') return Usage();
    Image icon = Art::DrawIcon(size, maskable);
    if (!stbi_write_png(out.c_str(), icon.width, icon.height, 4, icon.rgba.data(), icon.width * 4)) {
        std::fprintf(stderr, "haulers_icons: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}
