/*
 * Defines a float colour for arithmetic and a byte colour for pixels, with conversions between
 * them. The operators do not clamp, so results may leave 0..1 until ToColor32 clamps them. Color
 * compares with a tolerance, Color32 exactly.
 */
#pragma once
// Color: RGBA floats in 0..1. Color32 for pixels. FromHex reads "#RRGGBB" or "#RRGGBBAA".
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Color32&) const = default;
};

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    // Transparent black, so fading from it also darkens: halfway to white is 0.5 in all four
    // channels.
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    // Differs from pure 1, 1, 0, so it does not equal FromHex("#FFFF00").
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }

    static std::optional<Color> FromHex(std::string_view hex);
    static Color Lerp(Color a, Color b, float t);
    Color32 ToColor32() const;
    // ToColor32 rounds to nearest, so each byte survives the trip to float and back.
    static Color FromColor32(Color32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Scales alpha too; follow with WithAlpha to keep the opacity.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    bool operator==(const Color& o) const;
    bool operator!=(const Color& o) const { return !(*this == o); }
};

}  // namespace engine
