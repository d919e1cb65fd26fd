#include "engine/render/FontCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <tuple>

#include "engine/assets/FontLocator.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct State {
    bool ttfStarted = false;
    std::map<std::tuple<std::string, int, bool, bool>, TTF_Font*> fonts;
};

State& S() {
    static State s;
    return s;
}

bool StartTtf() {
    auto& s = S();
    if (s.ttfStarted) return true;
    if (TTF_Init() != 0) {
        Debug::LogError(std::string("FontCache: SDL_ttf: ") + TTF_GetError());
        return false;
    }
    s.ttfStarted = true;
    // Fonts still open when the program ends (a test program never shuts the graphics down) are
    // closed then, before the cache itself goes away.
    static const bool closeAtExit = std::atexit([] { FontCache::Shutdown(); }) == 0;
    (void)closeAtExit;
    return true;
}

}  // namespace

TTF_Font* FontCache::Get(const std::string& family, int pixelSize, bool bold, bool italic) {
    // Clamped before the key is built, so sizes 600 and 512 share one entry.
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto key = std::make_tuple(family, pixelSize, bold, italic);
    auto& fonts = S().fonts;
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    if (!StartTtf()) return nullptr;
    std::string regular = FontLocator::FindFont(family, false);
    std::string path = bold ? FontLocator::FindFont(family, true) : regular;
    TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
        Debug::LogError("FontCache: cannot open font '" + path + "': " + TTF_GetError());
        fonts[key] = nullptr;  // do not retry every frame
        return nullptr;
    }
    int style = TTF_STYLE_NORMAL;
    // The same path for both lookups means there is no separate bold file; a real bold face must
    // not be thickened again.
    if (bold && path == regular) style |= TTF_STYLE_BOLD;
    if (italic) style |= TTF_STYLE_ITALIC;
    TTF_SetFontStyle(font, style);
    fonts[key] = font;
    return font;
}

void FontCache::Shutdown() {
    auto& s = S();
    // Fonts must be closed before TTF_Quit shuts the library down.
    for (auto& [key, font] : s.fonts)
        if (font) TTF_CloseFont(font);
    s.fonts.clear();
    if (s.ttfStarted) TTF_Quit();
    s.ttfStarted = false;
}

}  // namespace engine
