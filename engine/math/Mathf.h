#pragma once
// Scalar helpers with the semantics components expect (float maths, degrees where angles are
// named, RoundToInt rounding halves to the even neighbour).
#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::Mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = std::numeric_limits<float>::min();
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
// Equal within a tolerance scaled to the operands' size (at least 8 float epsilons).
inline bool Approximately(float a, float b) {
    float scale = std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    return std::fabs(b - a) < scale;
}
inline float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
inline float Abs(float v) { return std::fabs(v); }
inline float Min(float a, float b) { return a < b ? a : b; }
inline float Max(float a, float b) { return a > b ? a : b; }
inline float Sqrt(float v) { return std::sqrt(v); }
inline float Sin(float v) { return std::sin(v); }
inline float Cos(float v) { return std::cos(v); }
inline float Pow(float v, float p) { return std::pow(v, p); }
inline float Floor(float v) { return std::floor(v); }
inline float Ceil(float v) { return std::ceil(v); }
inline int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
inline int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
// Halves go to the even neighbour (2.5 -> 2, 3.5 -> 4), as the components assume.
inline float Round(float v) { return std::nearbyint(v); }
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}
inline float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}
inline float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

}  // namespace engine::Mathf
