/*
 * Plain values whose operators work component by component; equality is exact, with no tolerance
 * for rounding, so computed floats that differ in the last bit are unequal.
 */
#pragma once
// Small value types of the scene: vectors, colours and rectangles.

#include <cmath>

namespace eng {

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
    Vec2 XY() const { return {x, y}; }
};

struct Vec2Int {
    int x = 0, y = 0;
    friend bool operator==(Vec2Int a, Vec2Int b) { return a.x == b.x && a.y == b.y; }
};

// Starts as opaque white.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    // Left and top edges are inside, right and bottom are not: a 10 x 10 rectangle at the origin
    // holds (0, 0) but not (10, 5). Neighbours therefore never both claim a shared edge, and a
    // zero-sized rectangle holds nothing.
    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace eng
