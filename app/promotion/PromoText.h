#pragma once
// PromoText: the two pieces of outside text the "more apps" button reads into its logic — the
// service's status line and its campaign identifier — kept free of the engine so they can be
// fuzzed on their own.
//  - StatusFromLine("HTTP/1.1 200 OK") gives 200: the second word when the line is longer than
//    one character, else the line; 0 when that is not a whole decimal number that fits.
//  - PercentEncode leaves A-Z a-z 0-9 - . _ ~ and writes every other byte as %XX (upper-case
//    hex), so the result can stand in an address's query without adding a parameter, a
//    fragment or a host. PercentDecode undoes it (nullopt for a malformed escape).
// Thread: any thread (pure functions).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace app::PromoText {

std::int32_t StatusFromLine(std::string_view statusLine);
// The word StatusFromLine reads (the second word of a longer line), as it is logged.
std::string StatusWord(std::string_view statusLine);
std::string PercentEncode(std::string_view text);
std::optional<std::string> PercentDecode(std::string_view text);

}  // namespace app::PromoText
