#pragma once
// Compares a rendered frame with a reference picture kept next to the tests. A channel may
// differ by `tolerance` levels, and up to `maxBadFraction` of the pixels may differ by more
// (software rasterisers round a few edge pixels differently across versions). Set
// HAULERS_UPDATE_GOLDEN=1 to write the references anew. On a mismatch the frame is written
// beside the test's temporary files for a look.
#include <string>

#include "platform/render/Image.h"

struct GoldenResult {
    bool ok = false;
    std::string message;
};

GoldenResult CompareGolden(const Image& frame, const std::string& name, int tolerance = 8,
                           double maxBadFraction = 0.002);
// A quarter of the size: each output pixel the average of a 4 x 4 block.
Image Quarter(const Image& src);
// The folder of the reference pictures.
std::string GoldenDirectory();
