#pragma once
// Plane geometry of the UI: axis-aligned rectangles and 2D affine maps. Coordinates grow to the
// right and upwards; screen pixels have their origin at the lower left of the screen.
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/scene/Vector.hpp"

namespace Platform {

struct Rect {
    float X = 0.0f;
    float Y = 0.0f;
    float Width = 0.0f;
    float Height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height)
        : X(x)
        , Y(y)
        , Width(width)
        , Height(height)
    { }

    constexpr float XMin() const { return X; }
    constexpr float YMin() const { return Y; }
    constexpr float XMax() const { return X + Width; }
    constexpr float YMax() const { return Y + Height; }
    constexpr Vector2 Min() const { return {X, Y}; }
    constexpr Vector2 Max() const { return {X + Width, Y + Height}; }
    constexpr Vector2 Size() const { return {Width, Height}; }
    constexpr Vector2 Center() const { return {X + Width * 0.5f, Y + Height * 0.5f}; }

    // Edges included, so that a point on the boundary of two touching rectangles hits both.
    constexpr bool Contains(Vector2 point) const
    {
        return point.X >= X && point.X <= X + Width && point.Y >= Y && point.Y <= Y + Height;
    }
    // The overlap of two rectangles (zero-sized when they do not meet).
    static Rect Intersect(const Rect& a, const Rect& b)
    {
        float x0 = std::max(a.X, b.X);
        float y0 = std::max(a.Y, b.Y);
        float x1 = std::min(a.XMax(), b.XMax());
        float y1 = std::min(a.YMax(), b.YMax());
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    static constexpr Rect FromMinMax(Vector2 min, Vector2 max) { return {min.X, min.Y, max.X - min.X, max.Y - min.Y}; }

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// p' = (A * p.x + C * p.y + E, B * p.x + D * p.y + F).
struct Affine2D {
    float A = 1.0f;
    float B = 0.0f;
    float C = 0.0f;
    float D = 1.0f;
    float E = 0.0f;
    float F = 0.0f;

    static constexpr Affine2D Identity() { return {}; }
    static constexpr Affine2D Translation(Vector2 t) { return {1.0f, 0.0f, 0.0f, 1.0f, t.X, t.Y}; }
    static constexpr Affine2D Scaling(Vector2 s) { return {s.X, 0.0f, 0.0f, s.Y, 0.0f, 0.0f}; }
    // Counter-clockwise by the angle in degrees.
    static Affine2D Rotation(float degrees)
    {
        if (degrees == 0.0f)
            return {};
        float radians = degrees * 3.14159265358979323846f / 180.0f;
        float c = std::cos(radians);
        float s = std::sin(radians);
        return {c, s, -s, c, 0.0f, 0.0f};
    }

    constexpr Vector2 Apply(Vector2 p) const { return {A * p.X + C * p.Y + E, B * p.X + D * p.Y + F}; }
    // A direction: the map without its translation.
    constexpr Vector2 ApplyVector(Vector2 v) const { return {A * v.X + C * v.Y, B * v.X + D * v.Y}; }
    // The inverse map, or none when the map is degenerate (a zero scale).
    std::optional<Affine2D> Inverse() const
    {
        float det = A * D - B * C;
        if (std::abs(det) < 1e-12f)
            return std::nullopt;
        float inv = 1.0f / det;
        Affine2D r{D * inv, -B * inv, -C * inv, A * inv, 0.0f, 0.0f};
        r.E = -(r.A * E + r.C * F);
        r.F = -(r.B * E + r.D * F);
        return r;
    }
    // Axis aligned: no rotation or shear, so rectangles stay rectangles.
    constexpr bool IsAxisAligned() const { return B == 0.0f && C == 0.0f; }

    // a * b applies b first, then a.
    friend constexpr Affine2D operator*(const Affine2D& a, const Affine2D& b)
    {
        return {a.A * b.A + a.C * b.B, a.B * b.A + a.D * b.B, a.A * b.C + a.C * b.D, a.B * b.C + a.D * b.D,
            a.A * b.E + a.C * b.F + a.E, a.B * b.E + a.D * b.F + a.F};
    }
    friend constexpr bool operator==(const Affine2D&, const Affine2D&) = default;
};

} // namespace Platform
