/*
 * Converts float colours to bytes, reads them from hex text, and blends and compares them.
 */
#include "engine/math/Color.h"

#include <cmath>

namespace engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Clamps first, because a scaled value outside 0..255 would not fit the byte. 0.5 scales to 127.5,
// which lround takes to 128.
uint8_t ToByte(float v) {
    v = v < 0 ? 0 : (v > 1 ? 1 : v);
    return static_cast<uint8_t>(std::lround(v * 255.0f));
}

}  // namespace

std::optional<Color> Color::FromHex(std::string_view hex) {
    if (!hex.empty() && hex[0] == '#') hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Alpha starts at 255, so six digits give an opaque colour: "#FF8000" becomes 255, 128, 0,
    // 255.
    uint8_t bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        int hi = HexDigit(hex[2 * i]), lo = HexDigit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes[i] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return FromColor32({bytes[0], bytes[1], bytes[2], bytes[3]});
}

Color Color::Lerp(Color a, Color b, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color32 Color::ToColor32() const { return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)}; }

// The tolerance absorbs rounding from arithmetic. It also makes equality non-transitive, so it
// does not suit hashing or exact lookup.
bool Color::operator==(const Color& o) const {
    auto near = [](float x, float y) { return std::fabs(x - y) < 1e-5f; };
    return near(r, o.r) && near(g, o.g) && near(b, o.b) && near(a, o.a);
}

}  // namespace engine
