#pragma once
// Where the UI font lives: on a desktop the system's CJK face as fontconfig finds it, in the
// browser the cut face packed with the page.
#include <string>

namespace UiFontFile {
// The font file and the face index in it; false with the reason in `error`.
bool Locate(std::string& path, int& faceIndex, std::string& error);
// What to do when the face found lacks the game's glyphs.
std::string Remedy();
}  // namespace UiFontFile
