// Points and rectangles in character cells. A rectangle runs from its top-left corner `a` to its
// bottom-right corner `b`, right and bottom exclusive: (0, 0)-(80, 25) is the whole 80x25 screen.
#pragma once

#include <cstdint>

struct TPoint {
    int16_t x = 0;
    int16_t y = 0;

    TPoint() = default;
    TPoint(int ax, int ay) : x(static_cast<int16_t>(ax)), y(static_cast<int16_t>(ay)) {}

    TPoint& operator+=(const TPoint& p) {
        x = static_cast<int16_t>(x + p.x);
        y = static_cast<int16_t>(y + p.y);
        return *this;
    }
    TPoint& operator-=(const TPoint& p) {
        x = static_cast<int16_t>(x - p.x);
        y = static_cast<int16_t>(y - p.y);
        return *this;
    }
    friend TPoint operator+(TPoint a, const TPoint& b) { return a += b; }
    friend TPoint operator-(TPoint a, const TPoint& b) { return a -= b; }
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TRect {
    TPoint a;
    TPoint b;

    TRect() = default;
    TRect(int ax, int ay, int bx, int by) : a(ax, ay), b(bx, by) {}
    TRect(TPoint p1, TPoint p2) : a(p1), b(p2) {}

    // Moves the rectangle by (dx, dy).
    TRect& Move(int dx, int dy);
    // Widens each side by (dx, dy); negative values shrink it.
    TRect& Grow(int dx, int dy);
    // The common part; empty when they do not overlap.
    TRect& Intersect(const TRect& r);
    // The smallest rectangle holding both.
    TRect& Union(const TRect& r);
    bool Contains(const TPoint& p) const {
        return p.x >= a.x && p.x < b.x && p.y >= a.y && p.y < b.y;
    }
    bool Empty() const { return a.x >= b.x || a.y >= b.y; }

    friend bool operator==(const TRect&, const TRect&) = default;
};
