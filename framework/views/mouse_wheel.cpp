// The mouse wheel as views use it: how far one notch scrolls, and which way.
#include "framework/views/events.h"

TPoint WheelDelta(const MouseEventType& mouse) {
    const bool shift = (mouse.ShiftState & kbShift) != 0;
    switch (mouse.Wheel) {
        case kWheelUp:
            return shift ? TPoint(-kWheelLines, 0) : TPoint(0, -kWheelLines);
        case kWheelDown:
            return shift ? TPoint(kWheelLines, 0) : TPoint(0, kWheelLines);
        case kWheelLeft:
            return TPoint(-kWheelLines, 0);
        case kWheelRight:
            return TPoint(kWheelLines, 0);
        default:
            return TPoint();
    }
}
