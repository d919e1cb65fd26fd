#include "app/coloring/ColoringBookArt.h"

#include <cmath>
#include <sstream>

#include "engine/core/Log.h"

namespace app {

namespace {

std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> out;
    std::string line;
    auto flush = [&] {
        const auto first = line.find_first_not_of(" \t");
        if (first != std::string::npos) {
            const auto last = line.find_last_not_of(" \t");
            out.push_back(line.substr(first, last - first + 1));
        }
        line.clear();
    };
    for (char c : text) {
        if (c == '\n' || c == '\r') {
            flush();
        } else {
            line += c;
        }
    }
    flush();
    return out;
}

}  // namespace

std::vector<ColoringPart> ColoringBookArt::ParseParts(std::string_view text, std::string_view picture) {
    std::vector<ColoringPart> parts;
    for (const std::string& line : Lines(text)) {
        std::istringstream in(line);
        ColoringPart part;
        std::string kind, extra;
        const bool read = static_cast<bool>(in >> part.name >> part.x >> part.y >> part.width >> part.height >> kind);
        const bool finite = std::isfinite(part.x) && std::isfinite(part.y) && std::isfinite(part.width) &&
                            std::isfinite(part.height);
        if (!read || (in >> extra) || !finite || part.width <= 0 || part.height <= 0 || (kind != "colour" && kind != "ink")) {
            engine::Debug::LogWarning("Colouring book: " + std::string(picture) + ": skipped the part line \"" + line + "\"");
            continue;
        }
        part.colourable = kind == "colour";
        parts.push_back(std::move(part));
    }
    return parts;
}

std::vector<std::string> ColoringBookArt::ParseList(std::string_view text) { return Lines(text); }

}  // namespace app
