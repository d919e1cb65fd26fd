// Fuzz target: the promotion service's status line and campaign text on arbitrary bytes. The
// encoded campaign holds only unreserved characters and escapes (so it can add nothing to the
// address it is put in) and decodes back to the very bytes it came from.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/promotion/PromoText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)app::PromoText::StatusFromLine(text);

    const std::string encoded = app::PromoText::PercentEncode(text);
    for (char c : encoded) {
        const bool safe = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '.' || c == '_' || c == '~' || c == '%';
        if (!safe) std::abort();
    }
    const auto decoded = app::PromoText::PercentDecode(encoded);
    if (!decoded || *decoded != text) std::abort();
    (void)app::PromoText::PercentDecode(text);  // any text: a value or nullopt, never a crash
    return 0;
}
