#pragma once
// FontLocator: finds the font file for a family through fontconfig. The app's text uses Andika;
// when a family is not installed the answer falls back to DejaVu Sans (logged once per family).
// Thread: any thread; answers are cached per (family, bold). fontconfig is set up on the first
// question and released (FcFini) when the program exits.
// Limits: returns "" only when fontconfig knows no font at all.
#include <string>

namespace engine {

class FontLocator {
public:
    static constexpr const char* kDefaultFamily = "Andika";
    static constexpr const char* kFallbackFamily = "DejaVu Sans";

    static std::string FindFont(const std::string& family = kDefaultFamily, bool bold = false);
};

inline std::string FindFont(const std::string& family = FontLocator::kDefaultFamily, bool bold = false) {
    return FontLocator::FindFont(family, bold);
}

}  // namespace engine
