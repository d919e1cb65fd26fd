#pragma once
// Vector2 and Vector3: plain float vectors. Equality is approximate (squared distance below
// 1e-10), as components compare positions that way.
#include <cmath>

namespace engine {

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 down() { return {0, -1}; }
    static constexpr Vector2 left() { return {-1, 0}; }
    static constexpr Vector2 right() { return {1, 0}; }

    float magnitude() const { return std::sqrt(x * x + y * y); }
    float sqrMagnitude() const { return x * x + y * y; }
    Vector2 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }
    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return Vector2{a.x - b.x, a.y - b.y}.magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
    static Vector2 MoveTowards(Vector2 cur, Vector2 target, float maxDelta) {
        Vector2 d{target.x - cur.x, target.y - cur.y};
        float m = d.magnitude();
        if (m <= maxDelta || m == 0.0f) return target;
        return {cur.x + d.x / m * maxDelta, cur.y + d.y / m * maxDelta};
    }
    static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    bool operator==(Vector2 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
    bool operator!=(Vector2 o) const { return !(*this == o); }
};
inline constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    constexpr operator Vector2() const { return {x, y}; }

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
    }
    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        t = t < 0 ? 0 : (t > 1 ? 1 : t);
        return a + (b - a) * t;
    }
    static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 MoveTowards(Vector3 cur, Vector3 target, float maxDelta) {
        Vector3 d = target - cur;
        float m = d.magnitude();
        if (m <= maxDelta || m == 0.0f) return target;
        return cur + d / m * maxDelta;
    }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    bool operator==(Vector3 o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
    bool operator!=(Vector3 o) const { return !(*this == o); }
};
inline constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

}  // namespace engine
