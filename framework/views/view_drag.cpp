// Moving and resizing a view with the mouse or the keyboard (DragView).
#include <algorithm>

#include "framework/views/group.h"
#include "framework/views/view.h"

namespace {

// Clamps value into [lo, hi]; for example Clamp(25, 0, 20) is 20.
int Clamp(int value, int lo, int hi) {
    return value < lo ? lo : (value > hi ? hi : value);
}

}  // namespace

void TView::DragView(TEvent& event, uint8_t mode, const TRect& limits, TPoint minSize,
                     TPoint maxSize) {
    // Places the view at p with size s, kept within the size limits and, by the drag mode's
    // limit bits, within limits; at least one cell always stays inside limits.
    auto moveGrow = [&](TPoint p, TPoint s) {
        // The size is clamped first so that the position limits below use the final size.
        s.x = static_cast<int16_t>(Clamp(s.x, minSize.x, maxSize.x));
        s.y = static_cast<int16_t>(Clamp(s.y, minSize.y, maxSize.y));
        // Keeps at least one column overlapping limits. With limits.a.x 0, limits.b.x 80 and width
        // 20, p.x stays within [-19, 79].
        p.x = static_cast<int16_t>(
            std::min(std::max<int>(p.x, limits.a.x - s.x + 1), limits.b.x - 1));
        p.y = static_cast<int16_t>(
            std::min(std::max<int>(p.y, limits.a.y - s.y + 1), limits.b.y - 1));
        // The limit bits then pin whole edges. HiX is applied after LoX, so it wins for a view
        // wider than limits. With limits 0..80 and width 20, HiX caps p.x at 60.
        if (mode & dmLimitLoX) p.x = std::max(p.x, limits.a.x);
        if (mode & dmLimitLoY) p.y = std::max(p.y, limits.a.y);
        if (mode & dmLimitHiX) p.x = static_cast<int16_t>(std::min<int>(p.x, limits.b.x - s.x));
        if (mode & dmLimitHiY) p.y = static_cast<int16_t>(std::min<int>(p.y, limits.b.y - s.y));
        TRect r(p.x, p.y, p.x + s.x, p.y + s.y);
        Locate(r);
    };
    // Set for the whole drag; each path below reaches the reset at the end.
    SetState(sfDragging, true);
    if (event.What == evMouseDown) {
        if (mode & dmDragMove) {
            // Keeps the grabbed cell under the mouse. With Origin (10,5) and the press at (14,5),
            // offset is (-4,0); the mouse at (20,7) then places the view at (16,7).
            TPoint offset = Origin - event.Mouse.Where;
            // The press itself places the view once. The loop ends on release or when a non-mouse
            // event is put back.
            do {
                moveGrow(event.Mouse.Where + offset, Size);
            } while (MouseEvent(event, evMouseMove));
        } else if (mode & dmDragGrow) {
            // The bottom-right corner follows the mouse. With Size (20,10) and the press at
            // (29,14), offset is (-9,-4); the mouse at (31,14) gives size (22,10).
            TPoint offset = Size - event.Mouse.Where;
            do {
                moveGrow(Origin, event.Mouse.Where + offset);
            } while (MouseEvent(event, evMouseMove));
        }
    } else {
        // Keyboard: the arrows move (with Shift: resize), Ctrl+Left/Right move by 8, Home, End,
        // PgUp and PgDn go to the edges; Enter keeps the result, Esc puts the view back.
        const TRect saveBounds = GetBounds();
        for (;;) {
            KeyEvent(event);
            // Any event other than a key press was put back by KeyEvent, so the drag ends with the
            // current bounds.
            if (event.What != evKeyDown) break;
            TPoint p = Origin;
            TPoint s = Size;
            const bool shift = (event.KeyDown.ShiftState & kbShift) != 0;
            // Resizes when growing is allowed and either Shift is held or moving is not allowed.
            const bool grow = (mode & dmDragGrow) && (shift || !(mode & dmDragMove));
            auto change = [&](int dx, int dy) {
                if (grow) {
                    s += TPoint(dx, dy);
                } else {
                    p += TPoint(dx, dy);
                }
            };
            const uint16_t key = event.KeyDown.KeyCode;
            if (key == kbEnter) break;
            if (key == kbEsc) {
                // Restores the saved bounds through Locate directly, without moveGrow's limits.
                TRect r = saveBounds;
                Locate(r);
                break;
            }
            switch (key) {
                case kbLeft:
                    change(-1, 0);
                    break;
                case kbRight:
                    change(1, 0);
                    break;
                case kbUp:
                    change(0, -1);
                    break;
                case kbDown:
                    change(0, 1);
                    break;
                case kbCtrlLeft:
                    change(-8, 0);
                    break;
                case kbCtrlRight:
                    change(8, 0);
                    break;
                case kbHome:
                    p.x = limits.a.x;
                    break;
                case kbEnd:
                    p.x = static_cast<int16_t>(limits.b.x - s.x);
                    break;
                case kbPgUp:
                    p.y = limits.a.y;
                    break;
                case kbPgDn:
                    p.y = static_cast<int16_t>(limits.b.y - s.y);
                    break;
                default:
                    // Other keys are dropped without moving the view.
                    continue;
            }
            moveGrow(p, s);
        }
    }
    SetState(sfDragging, false);
}
