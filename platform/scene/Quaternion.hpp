#pragma once
// A unit quaternion for rotations. Euler angles are in degrees and apply about Z first, then X,
// then Y (the same convention as the transform's euler rotation).
#include "platform/scene/Vector.hpp"

namespace Platform {

struct Quaternion {
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;
    float W = 1.0f;

    static constexpr Quaternion Identity() { return {}; }
    // Rotation by the euler angles (degrees): about Z, then X, then Y.
    static Quaternion FromEuler(Vector3 degrees);
    // The rotation that turns +Z toward forward with +Y as close to up as it can be (identity for
    // a zero forward; a forward parallel to up keeps the turn about the other axes).
    static Quaternion LookRotation(Vector3 forward, Vector3 up = {0.0f, 1.0f, 0.0f});
    // Euler angles (degrees, each in 0..360) that give this rotation.
    Vector3 ToEuler() const;
    // The inverse rotation (the conjugate of a unit quaternion).
    Quaternion Inverse() const { return {-X, -Y, -Z, W}; }
    Vector3 Rotate(Vector3 v) const;

    friend Quaternion operator*(const Quaternion& a, const Quaternion& b);
};

} // namespace Platform
