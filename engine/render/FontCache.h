#pragma once
// FontCache: open SDL2_ttf fonts by (family, pixel size, bold, italic). Families resolve through
// FontLocator (fontconfig; Andika, falling back to DejaVu Sans). A bold face comes from the
// family's bold file when fontconfig has one, else it is synthesised; italics are synthesised.
// Sizes are the em size in pixels, clamped to 1..512.
// Thread: main thread only (SDL2_ttf is not thread-safe). Ownership: the cache owns the fonts;
// Shutdown closes them (Graphics::Shutdown calls it, and so does the program's exit) and later
// calls open them again.
#include <string>

struct _TTF_Font;

namespace engine {

class FontCache {
public:
    static _TTF_Font* Get(const std::string& family, int pixelSize, bool bold = false, bool italic = false);
    static void Shutdown();
};

}  // namespace engine
