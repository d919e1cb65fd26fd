/*
 * Trims, searches, replaces and lower-cases text byte by byte, independent of the locale. Trim
 * returns a view into the caller's text, which must outlive it, while ReplaceAll and ToLower build
 * new strings. ReplaceAll finds its matches with Find.
 */
#include "app/catalog/CatalogText.h"

#include <string.h>

namespace app {

bool CatalogText::IsSpace(char c) {
    // Direct comparison also accepts negative char values, such as UTF-8 bytes where char is
    // signed, which isspace does not.
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view CatalogText::Trim(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsSpace(text[begin])) ++begin;
    while (end > begin && IsSpace(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

std::size_t CatalogText::Find(std::string_view text, std::string_view needle, std::size_t from) {
    // Must come first: with a larger `from`, the length passed to memmem would wrap around to a
    // huge value.
    if (from > text.size()) return std::string_view::npos;
    if (needle.empty()) return from;
    const void* hit = ::memmem(text.data() + from, text.size() - from, needle.data(), needle.size());
    // Measured from the start of text, not from `from`, so the result can be passed back in as a
    // position.
    return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - text.data()) : std::string_view::npos;
}

std::string CatalogText::ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    if (from.empty()) return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    for (std::size_t hit = Find(text, from); hit != std::string_view::npos; hit = Find(text, from, at)) {
        out.append(text, at, hit - at);
        out.append(to);
        // The search goes on after the match and never looks at inserted text, so replacing "a"
        // with "aa" ends: "aba" gives "aabaa".
        at = hit + from.size();
    }
    out.append(text, at, std::string_view::npos);
    return out;
}

std::string CatalogText::ToLower(std::string_view text) {
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        auto c = static_cast<unsigned char>(out[i]);
        if (c >= 'A' && c <= 'Z') {
            out[i] = static_cast<char>(c + ('a' - 'A'));
        } else if (c == 0xC3 && i + 1 < out.size()) {
            // U+00C0..U+00DE (except U+00D7, the multiplication sign) lower by 0x20.
            auto next = static_cast<unsigned char>(out[i + 1]);
            // Å is the bytes C3 85; adding 20 hex to the second gives C3 A5, which is å.
            if (next >= 0x80 && next <= 0x9E && next != 0x97) out[i + 1] = static_cast<char>(next + 0x20);
            // Steps over the second byte, which belongs to the character just handled.
            ++i;
        }
    }
    return out;
}

}  // namespace app
