#pragma once
// CatalogText: the few text operations every catalog format shares — trimming the white space
// the store's text files carry, replacing every occurrence of a piece (key derivation, the
// reading rule) and lower-casing brand keys.
// Thread: any thread (pure functions). Cost: linear in the input.
#include <string>
#include <string_view>

namespace app {

class CatalogText {
public:
    // Spaces, tabs, line breaks (and vertical tab / form feed) at both ends.
    static std::string_view Trim(std::string_view text);
    static bool IsSpace(char c);
    // Position of `needle` in `text` at or after `from` (npos when absent; an empty needle is
    // found at `from`). Uses the C library's substring search, which is many times faster than a
    // byte-by-byte loop over long credits texts.
    static std::size_t Find(std::string_view text, std::string_view needle, std::size_t from = 0);
    // Every non-overlapping occurrence of `from`, left to right; an empty `from` changes nothing.
    static std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
    // ASCII letters and the Latin-1 capitals of our languages (Å, Ä, Ö, Æ, Ø, Ü, ...) as UTF-8.
    static std::string ToLower(std::string_view text);
};

}  // namespace app
