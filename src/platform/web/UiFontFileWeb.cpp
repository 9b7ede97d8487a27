#include "platform/ui/UiFontFile.h"

namespace {
// Packed with the page (scripts/web cuts it from the CJK face: ASCII, the game's own texts and
// the common hanzi players type in names).
constexpr const char* PackedFont = "/fonts/ui.ttf";
}  // namespace

std::string UiFontFile::Remedy() { return "rebuild the page with scripts/web"; }

bool UiFontFile::Locate(std::string& path, int& index, std::string& /*error*/) {
    path = PackedFont;
    index = 0;
    return true;
}
