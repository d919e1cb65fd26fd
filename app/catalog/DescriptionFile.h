#pragma once
// DescriptionFile: the "_desc.txt" beside every media file, and the one reading rule every
// reader in the app uses.
//
// Format: a flat list of entries separated by commas; each piece is trimmed of spaces, tabs and
// line breaks (so line breaks mean nothing) and empty pieces are kept. An entry is a key
// ("title_swe:", "brand:", ...) followed by its value.
// Reading rule: every entry that contains the key text anywhere matches; its value is the entry
// with every occurrence of the key removed; the last match wins.
// Limits: Parse refuses more than kMaxBytes with an Error (a real description is a few hundred
// bytes; the cap keeps a hostile file from costing more than a bounded amount of memory).
// Thread: any thread (pure functions).
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace app {

class DescriptionFile {
public:
    static constexpr std::size_t kMaxBytes = 1024 * 1024;

    static constexpr std::string_view kTypeKey = "type:";
    static constexpr std::string_view kBrandKey = "brand:";
    static constexpr std::string_view kCreditsKey = "credits:";

    // Splits at every comma and trims each piece.
    static engine::Result<std::vector<std::string>> Parse(std::string_view text);

    // The reading rule; none when no entry matches (or the key is empty).
    static std::optional<std::string> Find(std::span<const std::string> entries, std::string_view key);

    // The title key of a UI language by its English name ("Swedish" -> "title_swe:"); empty for
    // a language without one.
    static std::string_view TitleKey(std::string_view uiLanguage);
    // The title in that UI language; none when the language has no key or no entry matches
    // (the caller then leaves the title it shows unchanged).
    static std::optional<std::string> FindTitle(std::span<const std::string> entries,
                                                std::string_view uiLanguage);
    // Credits, with "!" shown as "," (commas separate entries, so the store writes "!").
    static std::optional<std::string> FindCredits(std::span<const std::string> entries);
};

}  // namespace app
