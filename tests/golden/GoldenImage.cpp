/*
 * Compares a frame with a stored PNG by counting the pixels that are too far off, or writes the
 * frame as the new reference when the environment asks for it. Each failed comparison leaves the
 * frame in the test's temporary folder and names the cause in the message. Quarter shrinks a frame
 * beforehand, which softens single-pixel differences.
 */
#include "GoldenImage.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>

std::string GoldenDirectory() {
    // The source tree's folder of this file.
    return std::filesystem::path(__FILE__).parent_path().string();
}

Image Quarter(const Image& src) {
    // Integer division drops the columns and rows left over: 405 x 720 gives 101 x 180, without
    // the last column.
    Image out(src.width / 4, src.height / 4);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < 4; ++dy) {
                    for (int dx = 0; dx < 4; ++dx) sum += src.Pixel(x * 4 + dx, y * 4 + dy)[c];
                }
                // Adding 8 rounds to the nearest level: a sum of 40 gives 3, and the largest,
                // 4080, still gives 255.
                out.Pixel(x, y)[c] = static_cast<uint8_t>((sum + 8) / 16);
            }
        }
    }
    return out;
}

GoldenResult CompareGolden(const Image& frame, const std::string& name, int tolerance, double maxBadFraction) {
    GoldenResult r;
    std::string path = GoldenDirectory() + "/" + name + ".png";
    const char* update = std::getenv("HAULERS_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        r.ok = frame.WritePng(path);
        r.message = "reference written: " + path;
        return r;
    }
    int w = 0, h = 0, n = 0;
    // The final 4 forces RGBA whatever the file holds, so both pictures share the index i * 4 + c.
    unsigned char* ref = stbi_load(path.c_str(), &w, &h, &n, 4);
    std::string actual = ::testing::TempDir() + name + ".actual.png";
    if (!ref) {
        frame.WritePng(actual);
        r.message = "no reference picture " + path + " (frame written to " + actual +
                    "; HAULERS_UPDATE_GOLDEN=1 makes it the reference)";
        return r;
    }
    // Has to come before the pixel loop, which indexes both buffers by the reference's size.
    if (w != frame.width || h != frame.height) {
        stbi_image_free(ref);
        frame.WritePng(actual);
        r.message = "size " + std::to_string(frame.width) + "x" + std::to_string(frame.height) +
                    " against the reference's " + std::to_string(w) + "x" + std::to_string(h);
        return r;
    }
    size_t bad = 0;
    size_t count = static_cast<size_t>(w) * h;
    for (size_t i = 0; i < count; ++i) {
        // Alpha is left out, and the break counts a pixel once however many channels are off.
        for (int c = 0; c < 3; ++c) {
            int d = std::abs(static_cast<int>(ref[i * 4 + c]) - static_cast<int>(frame.rgba[i * 4 + c]));
            if (d > tolerance) {
                ++bad;
                break;
            }
        }
    }
    stbi_image_free(ref);
    // At 270 x 480 and the default 0.002, 259 bad pixels of 129600 pass and 260 fail.
    double fraction = static_cast<double>(bad) / static_cast<double>(count);
    r.ok = fraction <= maxBadFraction;
    if (!r.ok) {
        frame.WritePng(actual);
        r.message = std::to_string(bad) + " pixels differ from " + path + " (frame written to " + actual + ")";
    }
    return r;
}
