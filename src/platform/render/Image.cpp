/*
 * Creates zero-filled pictures, numbers them and saves them as PNG.
 */
#include "platform/render/Image.h"

#include <atomic>

#include "platform/log/Log.h"

// libstb ships compiled: the implementation lives in the library, so only the declarations here.
#include <stb_image_write.h>

Image::Image(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}

// Ids start at 1, and the atomic counter keeps them distinct across threads; a copied Image keeps
// its source's id.
uint32_t Image::NextId() {
    static std::atomic<uint32_t> next{1};
    return next++;
}

bool Image::WritePng(const std::string& path) const {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
        Log::Error("screenshot " + path + ": the frame is empty");
        return false;
    }
    // The last argument is the row stride in bytes.
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        Log::Error("screenshot " + path + ": cannot write the PNG file");
        return false;
    }
    return true;
}
