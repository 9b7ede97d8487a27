#pragma once
// Numbers as text without allocating (the HUD writes them every frame).
#include <cstddef>
#include <string>

namespace NumberFormat {
// Adds `value` in decimal ("-12", "0", "2147483647") to the end of `text`; no allocation once
// `text` has the room.
void AppendInt(std::string& text, int value);

// Writes `value` with the fewest decimals that read back as the same float ("60", "59.5",
// "0.1"), the way a shortest float formatter would, but never in exponent form for the
// values a HUD shows. Returns the length written (at most size - 1; the text ends with a 0).
size_t Shortest(float value, char* buffer, size_t size);
}  // namespace NumberFormat
