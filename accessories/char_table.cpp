/*
 * Shows character codes and lets the user pick one. The grid draws cell (x, y) as code 32 x y + x,
 * keeps the selection in its cursor, and broadcasts cmCharPicked through its owner after every
 * mouse or key pick. The info line, which the window lets receive broadcasts, stores that code and
 * redraws CharInfoText. The window fits a 32 x 8 grid inside its frame, puts the line in the last
 * inner row, and selects the grid so that it takes the keys. Both views save their state as stream
 * records and repair damaged values when loading.
 */
#include "accessories/char_table.h"

#include <algorithm>
#include <memory>

#include "framework/dialogs/format_str.h"
#include "framework/streams/streamable.h"
#include "framework/views/group.h"

namespace {

// Both views draw in the window's normal text colour.
constexpr uint8_t kTextColor = 6;
constexpr int kGridColumns = 32;
constexpr int32_t kLastCode = 255;

}  // namespace

std::string CharInfoText(int32_t code) {
    return FormatStr("  Char: %c Decimal: %0#%3d Hex: %0#%02x  ", {code});
}

// Grid

void CharGridView::Draw() {
    const auto color = static_cast<uint8_t>(GetColor(kTextColor));
    TDrawBuffer b;
    for (int y = 0; y < Size.y; ++y) {
        b.MoveChar(0, ' ', color, Size.x);
        // Row y, column x shows code 32 x y + x, the same formula Code() uses for the cursor.
        for (int x = 0; x < Size.x; ++x) b.PutChar(x, static_cast<char>(kGridColumns * y + x));
        WriteLine(0, y, Size.x, 1, b);
    }
    // The shown block cursor marks the selected cell.
    ShowCursor();
}

void CharGridView::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (event.What == evMouseDown) {
        // Follows the mouse cell by cell while the button is held; outside the grid the last
        // selection stays.
        do {
            if (MouseInView(event.Mouse.Where)) {
                const TPoint where = MakeLocal(event.Mouse.Where);
                SetCursor(where.x, where.y);
                NotifyPick();
            }
        } while (MouseEvent(event, evMouseMove));
        ClearEvent(event);
    } else if (event.What == evKeyDown) {
        // Every key that reaches the grid selects something, if only code 0.
        MoveByKey(event.KeyDown.KeyCode);
        NotifyPick();
        ClearEvent(event);
    }
}

void CharGridView::MoveByKey(uint16_t keyCode) {
    switch (keyCode) {
        case kbHome:
            SetCursor(0, 0);
            break;
        case kbEnd:
            SetCursor(Size.x - 1, Size.y - 1);
            break;
        case kbUp:
            if (Cursor.y > 0) SetCursor(Cursor.x, Cursor.y - 1);
            break;
        case kbDown:
            if (Cursor.y < Size.y - 1) SetCursor(Cursor.x, Cursor.y + 1);
            break;
        case kbLeft:
            if (Cursor.x > 0) SetCursor(Cursor.x - 1, Cursor.y);
            break;
        case kbRight:
            if (Cursor.x < Size.x - 1) SetCursor(Cursor.x + 1, Cursor.y);
            break;
        default: {
            // Any other key selects the cell of its low byte: "A" (65) goes to column 1, row 2.
            const int c = keyCode & 0xFF;
            SetCursor(c % kGridColumns, c / kGridColumns);
            break;
        }
    }
}

void CharGridView::NotifyPick() {
    // A grid without an owner tells nobody.
    if (Owner == nullptr) return;
    TEvent event;
    event.What = evBroadcast;
    event.Message.Command = cmCharPicked;
    event.Message.InfoLong = Code();
    // The broadcast goes to the owner rather than to this view, so the window's other views, the
    // info line among them, can get it.
    TGroup::Dispatch(Owner, event);
}

// Info line

void CharInfoLine::Draw() {
    WriteStr(0, 0, CharInfoText(ShownCode), kTextColor);
}

void CharInfoLine::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    // Other views may listen too: the event is not cleared.
    if (event.What == evBroadcast && event.Message.Command == cmCharPicked) {
        ShownCode = event.Message.InfoLong;
        DrawView();
    }
}

// Window

CharTableWindow::CharTableWindow() : TWindow(TRect(0, 0, 34, 12), "ASCII Chart", wnNoNumber) {
    // Moved and closed, not resized or zoomed.
    Flags &= static_cast<uint8_t>(~(wfGrow | wfZoom));
    Palette = wpGrayWindow;
    TRect r = GetExtent();
    // Inside the frame, the 34 x 12 window leaves (1,1)-(33,11): 32 columns by 10 rows.
    r.Grow(-1, -1);
    TRect lineBounds = r;
    lineBounds.a.y = lineBounds.b.y - 1;
    auto line = std::make_unique<CharInfoLine>(lineBounds);
    line->Options |= ofFramed;
    // Without broadcasts in its mask, the line would never see cmCharPicked.
    line->EventMask |= evBroadcast;
    Insert(std::move(line));
    TRect gridBounds = r;
    // The grid keeps rows 1-8, which is 256 cells; row 9 separates it from the line in row 10.
    gridBounds.b.y -= 2;
    auto grid = std::make_unique<CharGridView>(gridBounds);
    grid->Options |= ofFramed | ofSelectable;
    grid->BlockCursor();
    // Selecting the grid makes it the focused view, so the keys go to it.
    Insert(std::move(grid))->Select();
}

// Stream records.

CharGridView::CharGridView(TStream& s) : TView(s) {
    // A damaged record cannot put the selection outside the grid.
    Cursor.x = static_cast<int16_t>(std::clamp<int>(Cursor.x, 0, std::max(0, Size.x - 1)));
    Cursor.y = static_cast<int16_t>(std::clamp<int>(Cursor.y, 0, std::max(0, Size.y - 1)));
}

CharInfoLine::CharInfoLine(TStream& s) : TView(s) {
    ShownCode = s.ReadI32();
    // A code outside 0-255 from a damaged record shows as 0.
    if (ShownCode < 0 || ShownCode > kLastCode) ShownCode = 0;
}

void CharInfoLine::Store(TStream& s) const {
    TView::Store(s);
    s.WriteI32(ShownCode);
}

void RegisterCharTableTypes() {
    RegisterType<CharGridView>(idCharGridView);
    RegisterType<CharInfoLine>(idCharInfoLine);
    RegisterType<CharTableWindow>(idCharTableWindow);
}
