#include "engine/assets/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct FontCache {
    std::mutex mutex;
    bool initialised = false;
    // Keyed by the family as spelled plus the bold flag, so spellings that differ in case get
    // separate entries.
    std::map<std::pair<std::string, bool>, std::string> files;
};

FontCache& Cache() {
    static FontCache cache;
    return cache;
}

bool SameFamily(const std::string& a, const char* b) {
    return FcStrCmpIgnoreCase(reinterpret_cast<const FcChar8*>(a.c_str()), reinterpret_cast<const FcChar8*>(b)) == 0;
}

struct Match {
    std::string file;
    bool familyMatches = false;
};

// fontconfig always answers with its closest font; we also report whether it is the family asked.
std::optional<Match> MatchFont(const std::string& family, bool bold) {
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return std::nullopt;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    // The configuration's rules go in first, then defaults for whatever is still unset; the match
    // works on the completed pattern.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* font = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!font) return std::nullopt;
    Match match;
    FcChar8* value = nullptr;
    // The string belongs to the font pattern, so it is copied before that pattern is destroyed
    // below.
    if (FcPatternGetString(font, FC_FILE, 0, &value) == FcResultMatch) match.file = reinterpret_cast<char*>(value);
    // One font can list several family names, so the index runs until fontconfig has no more.
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
        if (SameFamily(family, reinterpret_cast<char*>(value))) match.familyMatches = true;
    }
    FcPatternDestroy(font);
    if (match.file.empty()) return std::nullopt;
    return match;
}

std::string Locate(const std::string& family, bool bold) {
    auto wanted = MatchFont(family, bold);
    if (wanted && wanted->familyMatches) return wanted->file;
    Debug::LogWarning("FontLocator: " + family + " not found, using " + FontLocator::kFallbackFamily);
    auto fallback = MatchFont(FontLocator::kFallbackFamily, bold);
    if (fallback) return fallback->file;
    // If even the fallback query found nothing, the closest font to the requested family is better
    // than none.
    return wanted ? wanted->file : std::string();
}

}  // namespace

std::string FontLocator::FindFont(const std::string& family, bool bold) {
    auto& cache = Cache();
    // fontconfig's setup and matching are serialised here: old fontconfig builds are not
    // safe to initialise from several threads at once.
    std::lock_guard lock(cache.mutex);
    const auto key = std::make_pair(family, bold);
    if (auto it = cache.files.find(key); it != cache.files.end()) return it->second;
    if (!cache.initialised) {
        cache.initialised = FcInit() == FcTrue;
        // fontconfig's configuration and caches are released when the program ends (a program
        // that never shuts anything down included), so a leak check at exit sees none of them.
        static const bool finiAtExit = std::atexit([] {
            auto& c = Cache();
            std::lock_guard exitLock(c.mutex);
            if (c.initialised) FcFini();
            c.initialised = false;
            c.files.clear();
        }) == 0;
        (void)finiAtExit;
    }
    std::string file = cache.initialised ? Locate(family, bold) : std::string();
    if (file.empty()) Debug::LogError("FontLocator: no font found for " + family);
    cache.files.emplace(key, file);
    return file;
}

}  // namespace engine
