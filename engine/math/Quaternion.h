#pragma once
// Quaternion rotations. Euler angles are degrees applied Z, then X, then Y (a 2D rotation is
// just the Z angle).
#include "engine/math/Vector.h"

namespace engine {

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
    static Quaternion AngleAxis(float deg, Vector3 axis);
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static float Angle(Quaternion a, Quaternion b);
    Vector3 eulerAngles() const;  // each in [0, 360)
    Quaternion inverse() const { return {-x, -y, -z, w}; }
    Quaternion normalized() const;

    Quaternion operator*(Quaternion o) const;
    Vector3 operator*(Vector3 v) const;
};

// Column-major 4x4 affine matrix for transforms.
struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector3 MultiplyPoint(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    Matrix4x4 inverse() const;  // of an affine matrix
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
};

}  // namespace engine
