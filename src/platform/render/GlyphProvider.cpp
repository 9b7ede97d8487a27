/*
 * Holds the current provider without owning it; null until Set.
 */
#include "platform/render/GlyphProvider.h"

namespace {
GlyphProvider* gProvider = nullptr;
}

void GlyphProvider::Set(GlyphProvider* provider) { gProvider = provider; }
GlyphProvider* GlyphProvider::Get() { return gProvider; }
