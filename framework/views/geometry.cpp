/*
 * Changes a TRect in place and returns it, so calls can be chained; Intersect of rectangles that
 * do not overlap leaves a past b, which Empty reports. Grow(1, 1) turns (2,2)-(5,5) into
 * (1,1)-(6,6).
 */
#include "framework/views/geometry.h"

#include <algorithm>

TRect& TRect::Move(int dx, int dy) {
    a += TPoint(dx, dy);
    b += TPoint(dx, dy);
    return *this;
}

TRect& TRect::Grow(int dx, int dy) {
    a -= TPoint(dx, dy);
    b += TPoint(dx, dy);
    return *this;
}

TRect& TRect::Intersect(const TRect& r) {
    a.x = std::max(a.x, r.a.x);
    a.y = std::max(a.y, r.a.y);
    b.x = std::min(b.x, r.b.x);
    b.y = std::min(b.y, r.b.y);
    return *this;
}

TRect& TRect::Union(const TRect& r) {
    a.x = std::min(a.x, r.a.x);
    a.y = std::min(a.y, r.a.y);
    b.x = std::max(b.x, r.b.x);
    b.y = std::max(b.y, r.b.y);
    return *this;
}
