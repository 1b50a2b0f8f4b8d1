/*
 * Draws the frame of a window and turns mouse presses on it into window commands and drags. Draw
 * picks colour pairs from the active and dragging states, builds each row with FrameLineRow, and
 * then draws the title, the number and the icons over the top row and the grow mark over the
 * bottom row. HandleEvent finds where a press landed. On an icon, TrackIcon follows the mouse
 * until the release and may post cmClose or cmZoom, with the window in InfoPtr. Presses elsewhere
 * on the top row or on the bottom-right corner go to the window's DragView through DragWindow. The
 * owner must be a TWindow: otherwise only the lines are drawn and presses are ignored.
 */
#include "framework/views/frame.h"

#include <algorithm>
#include <string>

#include "framework/views/frame_lines.h"
#include "framework/views/window.h"

namespace {

// Frame palette: passive frame, passive title, active frame, active title, icons.
const TPalette kFramePalette{1, 1, 2, 2, 3};

// The "~" marks make MoveCStr draw the marked characters in the high byte of the colour pair.
constexpr char kCloseIcon[] = "[~\xFE~]";
constexpr char kZoomIcon[] = "[~\x18~]";
constexpr char kUnzoomIcon[] = "[~\x12~]";
constexpr char kGrowIcon[] = "~\xC4\xD9~";

}  // namespace

TFrame::TFrame(const TRect& bounds) : TView(bounds) {
    GrowMode = gfGrowHiX | gfGrowHiY;
    // Adds broadcasts and button releases to the events the frame receives.
    EventMask |= evBroadcast | evMouseUp;
}

TWindow* TFrame::Window() const {
    return dynamic_cast<TWindow*>(Owner);
}

const TPalette* TFrame::GetPalette() const {
    return &kFramePalette;
}

void TFrame::SetState(uint16_t aState, bool enable) {
    TView::SetState(aState, enable);
    // The border style and colours depend on these two states, so a change redraws the frame.
    if (aState & (sfActive | sfDragging)) DrawView();
}

void TFrame::Draw() {
    TWindow* window = Window();
    const bool active = (State & sfActive) != 0;
    const bool dragging = (State & sfDragging) != 0;
    uint16_t cFrame, cTitle;
    if (dragging) {
        cFrame = 0x0505;
        cTitle = 0x0005;
    } else if (active) {
        cFrame = 0x0503;
        cTitle = 0x0004;
    } else {
        cFrame = 0x0101;
        cTitle = 0x0002;
    }
    // Double lines only while the window is active and not being dragged.
    const bool doubleBorder = active && !dragging;
    cFrame = GetColor(cFrame);
    cTitle = GetColor(cTitle);
    // The low byte of the pair is the attribute for lines and the number.
    const uint8_t frameAttr = static_cast<uint8_t>(cFrame & 0xFF);
    const int width = Size.x;
    TDrawBuffer b;

    // Top line.
    FrameLineRow(*this, 0, doubleBorder, frameAttr, b);
    const uint8_t flags = window ? window->Flags : 0;
    // Where the number starts: the title and its blanks must end before it.
    int numberStart = width - 1;
    std::string digits;
    if (window && window->Number != wnNoNumber && window->Number > 0) {
        digits = std::to_string(window->Number);
        // The number ends at width - 7 when the zoom icon takes width - 5 to width - 3, and at
        // width - 3 otherwise. Width 40, number 12 and a zoom icon give end 33 and numberStart 32.
        int end = (flags & wfZoom) ? width - 7 : width - 3;
        numberStart = end - static_cast<int>(digits.size()) + 1;
    }
    if (window) {
        // Leaves ten cells for the corners, the icons and the blanks around the title.
        int room = width - 10;
        std::string title = room > 0 ? window->GetTitle(static_cast<int16_t>(room)) : std::string();
        int len = std::min(static_cast<int>(title.size()), std::max(room, 0));
        // Centred; moved left, then cut, when it would run into the number.
        int x = (width - len) / 2;
        // Width 40, numberStart 32 and a title 26 long give x = 7. Because 7 + 26 >= 32, x becomes
        // max(6, 5) = 6 and len becomes min(26, 25) = 25.
        if (x + len >= numberStart) x = std::max(6, numberStart - 1 - len);
        len = std::min(len, numberStart - 1 - x);
        if (len > 0) {
            // A blank on each side separates the title from the line.
            b.PutChar(x - 1, ' ');
            b.MoveStr(x, std::string_view(title).substr(0, static_cast<size_t>(len)),
                      static_cast<uint8_t>(cTitle & 0xFF));
            b.PutChar(x + len, ' ');
        }
    }
    if (!digits.empty() && numberStart > 0) b.MoveStr(numberStart, digits, frameAttr);
    if (active && !dragging) {
        if (flags & wfClose) b.MoveCStr(2, kCloseIcon, cFrame);
        if (flags & wfZoom) {
            TPoint min, max;
            window->SizeLimits(min, max);
            // The unzoom icon shows while the window is at its largest size.
            b.MoveCStr(width - 5, window->Size == max ? kUnzoomIcon : kZoomIcon, cFrame);
        }
    }
    WriteLine(0, 0, width, 1, b);

    // Sides, interior and the lines around framed subviews.
    for (int y = 1; y < Size.y - 1; ++y) {
        FrameLineRow(*this, y, doubleBorder, frameAttr, b);
        WriteLine(0, y, width, 1, b);
    }

    // Bottom line.
    if (Size.y > 1) {
        // A frame one row high has only its top row.
        FrameLineRow(*this, Size.y - 1, doubleBorder, frameAttr, b);
        if (active && !dragging && (flags & wfGrow)) b.MoveCStr(width - 2, kGrowIcon, cFrame);
        WriteLine(0, Size.y - 1, width, 1, b);
    }
}

bool TFrame::TrackIcon(TEvent& event, int x0) {
    TPoint mouse;
    // Loops while MouseEvent returns further moves; the event left when it stops gives the release
    // position.
    do {
        mouse = MakeLocal(event.Mouse.Where);
    } while (MouseEvent(event, evMouseMove));
    mouse = MakeLocal(event.Mouse.Where);
    return mouse.y == 0 && mouse.x >= x0 && mouse.x < x0 + 3;
}

void TFrame::DragWindow(TEvent& event, uint8_t mode) {
    TWindow* window = Window();
    // A window without an owner has no area to move in.
    if (window == nullptr || window->Owner == nullptr) return;
    TRect limits = static_cast<TView*>(window->Owner)->GetExtent();
    TPoint min, max;
    window->SizeLimits(min, max);
    // The given mode is added to the window's own DragMode, and the owner's extent bounds the
    // drag.
    window->DragView(event, static_cast<uint8_t>(window->DragMode | mode), limits, min, max);
    ClearEvent(event);
}

void TFrame::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    TWindow* window = Window();
    // Only button presses are handled, and only when the frame belongs to a window.
    if (event.What != evMouseDown || window == nullptr) return;
    const TPoint mouse = MakeLocal(event.Mouse.Where);
    const bool active = (State & sfActive) != 0;
    const uint8_t flags = window->Flags;
    // Posts the command with the window as InfoPtr and consumes the press.
    auto send = [&](uint16_t command) {
        TEvent e;
        e.What = evCommand;
        e.Message.Command = command;
        e.Message.InfoPtr = window;
        PutEvent(e);
        ClearEvent(event);
    };
    if (mouse.y == 0) {
        // Columns 2 to 4 match the close icon, which is drawn at column 2 and is three cells wide.
        if (active && (flags & wfClose) && mouse.x >= 2 && mouse.x <= 4) {
            if (TrackIcon(event, 2)) {
                send(cmClose);
            } else {
                ClearEvent(event);
            }
        } else if (active && (flags & wfZoom) && event.Mouse.DoubleClick) {
            send(cmZoom);
        } else if (active && (flags & wfZoom) && mouse.x >= Size.x - 5 && mouse.x <= Size.x - 3) {
            if (TrackIcon(event, Size.x - 5)) {
                send(cmZoom);
            } else {
                ClearEvent(event);
            }
        } else if (flags & wfMove) {
            DragWindow(event, dmDragMove);
        }
    } else if (active && (flags & wfGrow) && mouse.x >= Size.x - 2 && mouse.y >= Size.y - 1) {
        DragWindow(event, dmDragGrow);
    }
}
