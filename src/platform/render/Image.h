#pragma once
// An RGBA8 picture on the CPU (font atlases, UI sprites, screenshots). The renderer uploads it
// as a texture on first use and again when its version grows.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes, top row first
    uint32_t version = 1;

    Image() = default;
    Image(int w, int h);
    uint8_t* Pixel(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* Pixel(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    uint32_t Id() const { return _id; }

    // Writes a PNG file; false with a log line naming the file when it cannot.
    bool WritePng(const std::string& path) const;

private:
    uint32_t _id = NextId();
    static uint32_t NextId();
};
