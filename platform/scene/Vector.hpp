/*
 * Small value types whose operators return new vectors and leave their operands alone. Transform
 * builds its point conversions from the component-wise Scale and InverseScale, and uses the
 * equality operator to skip writes that change nothing.
 */
#pragma once
// Two- and three-component vectors with single-precision coordinates, as scene objects and UI
// rectangles keep them.
#include <cmath>

namespace Platform {

struct Vector2 {
    float X = 0.0f;
    float Y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y)
        : X(x)
        , Y(y)
    { }

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.X + b.X, a.Y + b.Y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.X - b.X, a.Y - b.Y}; }
    friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.X * s, a.Y * s}; }
    // Compares exactly, without a tolerance, so results that differ only by rounding count as
    // different.
    friend constexpr bool operator==(const Vector2&, const Vector2&) = default;
};

struct Vector3 {
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z)
        : X(x)
        , Y(y)
        , Z(z)
    { }

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }

    float Length() const { return std::sqrt(X * X + Y * Y + Z * Z); }
    // The vector of length 1 in the same direction (zero for the zero vector).
    Vector3 Normalized() const
    {
        float length = Length();
        // The threshold also turns tiny non-zero vectors into zero, which avoids dividing by a
        // length near zero. Callers cannot rely on the result having length 1.
        return length > 1e-12f ? Vector3{X / length, Y / length, Z / length} : Vector3{};
    }
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z; }
    static constexpr Vector3 Cross(Vector3 a, Vector3 b)
    {
        // The order of the operands sets the sign: (1, 0, 0) with (0, 1, 0) gives (0, 0, 1), and
        // swapping them gives (0, 0, -1).
        return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
    }

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.X + b.X, a.Y + b.Y, a.Z + b.Z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.X - b.X, a.Y - b.Y, a.Z - b.Z}; }
    friend constexpr Vector3 operator-(Vector3 a) { return {-a.X, -a.Y, -a.Z}; }
    friend constexpr Vector3 operator*(Vector3 a, float s) { return {a.X * s, a.Y * s, a.Z * s}; }
    friend constexpr Vector3 operator*(float s, Vector3 a) { return a * s; }
    friend constexpr bool operator==(const Vector3&, const Vector3&) = default;

    // Component-wise product and quotient (a zero divisor gives 0 for that component).
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.X * b.X, a.Y * b.Y, a.Z * b.Z}; }
    static constexpr Vector3 InverseScale(Vector3 a, Vector3 b)
    {
        // Undoes Scale only on axes whose factor is not zero: (6, 4, 5) by (2, 0, 1) gives (3, 0,
        // 5), and the middle coordinate cannot be recovered.
        return {b.X != 0.0f ? a.X / b.X : 0.0f, b.Y != 0.0f ? a.Y / b.Y : 0.0f, b.Z != 0.0f ? a.Z / b.Z : 0.0f};
    }
};

} // namespace Platform
