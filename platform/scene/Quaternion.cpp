#include "platform/scene/Quaternion.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Platform {
namespace {

constexpr float DEG_TO_RAD = std::numbers::pi_v<float> / 180.0f;
constexpr float RAD_TO_DEG = 180.0f / std::numbers::pi_v<float>;

Quaternion AxisAngle(float x, float y, float z, float degrees)
{
    float half = degrees * DEG_TO_RAD * 0.5f;
    float s = std::sin(half);
    return {x * s, y * s, z * s, std::cos(half)};
}

// Maps an angle in degrees into 0..360, folding values a hair below 360 onto 0.
float NormalizeDegrees(float degrees)
{
    float result = std::fmod(degrees, 360.0f);
    if (result < 0.0f)
        result += 360.0f;
    if (result > 359.9999f)
        result = 0.0f;
    return result;
}

} // namespace

Quaternion Quaternion::FromEuler(Vector3 degrees)
{
    // Applied to a vector: Z first, then X, then Y, i.e. q = qY * qX * qZ.
    return AxisAngle(0, 1, 0, degrees.Y) * AxisAngle(1, 0, 0, degrees.X) * AxisAngle(0, 0, 1, degrees.Z);
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up)
{
    Vector3 f = forward.Normalized();
    if (f.Length() == 0.0f)
        return Identity();
    Vector3 r = Vector3::Cross(up, f).Normalized();
    if (r.Length() == 0.0f)
        r = Vector3::Cross(std::abs(f.Y) < 0.9f ? Vector3{0, 1, 0} : Vector3{1, 0, 0}, f).Normalized();
    Vector3 u = Vector3::Cross(f, r);
    // The matrix whose columns are r, u, f, as a quaternion.
    float m00 = r.X, m01 = u.X, m02 = f.X;
    float m10 = r.Y, m11 = u.Y, m12 = f.Y;
    float m20 = r.Z, m21 = u.Z, m22 = f.Z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q;
}

Vector3 Quaternion::ToEuler() const
{
    // Rotation matrix entries of M = Ry * Rx * Rz that identify the three angles.
    float m02 = 2.0f * (X * Z + W * Y);
    float m12 = 2.0f * (Y * Z - W * X);
    float m22 = 1.0f - 2.0f * (X * X + Y * Y);
    float m10 = 2.0f * (X * Y + W * Z);
    float m11 = 1.0f - 2.0f * (X * X + Z * Z);
    float sinX = std::clamp(-m12, -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y;
    float z;
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m02, m22);
        z = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: Y and Z turn about the same axis, so put it all in Y.
        float m00 = 1.0f - 2.0f * (Y * Y + Z * Z);
        float m20 = 2.0f * (X * Z - W * Y);
        y = std::atan2(-m20, m00);
        z = 0.0f;
    }
    return {NormalizeDegrees(x * RAD_TO_DEG), NormalizeDegrees(y * RAD_TO_DEG), NormalizeDegrees(z * RAD_TO_DEG)};
}

Vector3 Quaternion::Rotate(Vector3 v) const
{
    // v' = v + 2w (q x v) + 2 q x (q x v), with q the vector part.
    Vector3 q{X, Y, Z};
    auto cross = [](Vector3 a, Vector3 b) {
        return Vector3{a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
    };
    Vector3 t = cross(q, v) * 2.0f;
    return v + t * W + cross(q, t);
}

Quaternion operator*(const Quaternion& a, const Quaternion& b)
{
    return {a.W * b.X + a.X * b.W + a.Y * b.Z - a.Z * b.Y, a.W * b.Y - a.X * b.Z + a.Y * b.W + a.Z * b.X,
        a.W * b.Z + a.X * b.Y - a.Y * b.X + a.Z * b.W, a.W * b.W - a.X * b.X - a.Y * b.Y - a.Z * b.Z};
}

} // namespace Platform
