/*
 * Asks fontconfig for the face closest to a fixed pattern and hands back its file and face index.
 * The configuration is loaded for the one call and released before it returns.
 */
#include <fontconfig/fontconfig.h>

#include "platform/ui/UiFontFile.h"

namespace {
// The pattern that finds a face with the game's Chinese texts (a plain "sans-serif" may answer
// with a face that lacks them).
constexpr const char* FontPattern = "sans-serif:lang=zh-cn";
}  // namespace

std::string UiFontFile::Remedy() { return "install fonts-wqy-microhei"; }

bool UiFontFile::Locate(std::string& path, int& index, std::string& error) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) {
        error = "fontconfig could not be initialised";
        return false;
    }
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(FontPattern));
    // Both substitutions must come before FcFontMatch: they apply the user's rules and fill in the
    // defaults it matches against.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    path.clear();
    index = 0;
    if (match) {
        FcChar8* file = nullptr;
        // The string belongs to the match, so it is copied into path before the match is
        // destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) path = reinterpret_cast<char*>(file);
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    if (path.empty()) {
        error = std::string("No font found for \"") + FontPattern + "\" (" + Remedy() + ")";
        return false;
    }
    return true;
}
