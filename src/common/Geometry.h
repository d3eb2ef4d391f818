#pragma once
#include <cstdint>

struct Point {
    int32_t x = 0, y = 0;
    Point() = default;
    Point(int32_t x_, int32_t y_) : x(x_), y(y_) {}
    bool operator==(const Point& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Point& o) const { return !(*this == o); }
};

struct PointF {
    float x = 0, y = 0;
    PointF() = default;
    PointF(float x_, float y_) : x(x_), y(y_) {}
};

// right and bottom are the far edges, not the last pixel.
struct Rect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    Rect() = default;
    Rect(int32_t l, int32_t t, int32_t r, int32_t b) : left(l), top(t), right(r), bottom(b) {}
    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    bool operator==(const Rect& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};

// The rect moved in by n on every side.
inline Rect Shrink(const Rect& r, int32_t n) { return Rect(r.left + n, r.top + n, r.right - n, r.bottom - n); }
