// Fuzz target: the lyrics reader on arbitrary bytes. Every line it keeps must have times within
// the reader's bounds and a text without the separators; it never keeps more lines than the
// text has entries, nor more than its cap.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/music/KaraokeData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using app::KaraokeData;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const KaraokeData::Parsed parsed = KaraokeData::Parse(text);

    std::size_t separators = 0;
    for (char c : text.substr(0, KaraokeData::kMaxTextBytes)) separators += c == ';';
    if (parsed.lines.size() > separators + 1 || parsed.lines.size() > KaraokeData::kMaxEntries) std::abort();
    for (const KaraokeData& line : parsed.lines) {
        for (double t : {line.startTime, line.endTime})
            if (!std::isfinite(t) || t < 0 || t > KaraokeData::kMaxSeconds) std::abort();
        if (line.subTitle.find('/') != std::string::npos || line.subTitle.find(';') != std::string::npos) std::abort();
    }
    // Kept texts go through the single readers too (they must refuse them without harm).
    for (const KaraokeData& line : parsed.lines) {
        (void)KaraokeData::ParseTime(line.subTitle);
        (void)KaraokeData::ParseEntry(line.subTitle);
    }
    return 0;
}
