/*
 * Writes integers through to_chars and floats by trying more and more decimals until the text
 * reads back as the same value.
 */
#include "platform/math/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {
// A float has at most 9 significant digits that matter.
constexpr int kMaxDecimals = 9;
}  // namespace

void NumberFormat::AppendInt(std::string& text, int value) {
    // The longest value, -2147483648, takes 11 characters.
    char digits[16];
    auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text.append(digits, end);
}

size_t NumberFormat::Shortest(float value, char* buffer, size_t size) {
    if (!buffer || size == 0) return 0;
    // snprintf returns the length the whole text would have had, so for a cut text the length
    // really in the buffer, size - 1, is reported instead.
    auto finish = [&](int written) -> size_t {
        if (written < 0) {
            buffer[0] = 0;
            return 0;
        }
        return static_cast<size_t>(written) < size ? static_cast<size_t>(written) : size - 1;
    };
    if (!std::isfinite(value)) {
        const char* word = std::isnan(value) ? "nan" : (value > 0 ? "inf" : "-inf");
        return finish(std::snprintf(buffer, size, "%s", word));
    }
    // For 59.5, no decimals give "60", which reads back as another number; one decimal gives
    // "59.5", which matches and ends the search.
    for (int decimals = 0; decimals <= kMaxDecimals; ++decimals) {
        int written = std::snprintf(buffer, size, "%.*f", decimals, static_cast<double>(value));
        if (written < 0 || static_cast<size_t>(written) >= size) break;
        if (std::strtof(buffer, nullptr) == value) return finish(written);
    }
    // Too small for nine decimals (or the buffer too short): significant digits instead.
    return finish(std::snprintf(buffer, size, "%.9g", static_cast<double>(value)));
}
