/*
 * Implements the item layout, drawing and input shared by clusters; check boxes and radio buttons
 * supply only Mark, Press and MovedTo. Items are placed column-major: Row is item % Size.y, and
 * Column adds up the widths of earlier columns. FindSel, MoveSel, DrawBox and cursor placement all
 * rely on these two. Selection changes made by arrows, mouse or hot letter call MovedTo, so radio
 * buttons mark on movement while check boxes change only when pressed. Value is copied raw into
 * and out of the data record.
 */
#include "framework/dialogs/cluster.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "framework/platform/key_codes.h"
#include "framework/views/draw_buffer.h"
#include "framework/views/group.h"

namespace {

// Normal, selected, normal shortcut, selected shortcut.
const TPalette clusterPalette(std::string_view("\x10\x11\x12\x12", 4));

}  // namespace

TCluster::TCluster(const TRect& bounds, std::vector<std::string> strings)
    : TView(bounds), Strings(std::move(strings)) {
    // The pre- and post-process options let the cluster see keys that are not sent to it as the
    // focused view, which the hot-letter test at the end of HandleEvent relies on.
    Options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
    // Column 2 is where the marker sits inside item 0's icon.
    SetCursor(2, 0);
    ShowCursor();
}

const TPalette* TCluster::GetPalette() const {
    return &clusterPalette;
}

void TCluster::GetData(std::span<std::byte> rec) {
    // A record shorter than Value is ignored rather than partly copied.
    if (rec.size() < sizeof Value) return;
    std::memcpy(rec.data(), &Value, sizeof Value);
    DrawView();
}

void TCluster::SetData(std::span<const std::byte> rec) {
    if (rec.size() < sizeof Value) return;
    std::memcpy(&Value, rec.data(), sizeof Value);
    DrawView();
}

void TRadioButtons::SetData(std::span<const std::byte> rec) {
    TCluster::SetData(rec);
    // An out-of-range Value leaves Sel, and so the cursor, on the previous item.
    if (Value < Strings.size()) Sel = Value;
    SetCursor(static_cast<int16_t>(Column(Sel) + 2), static_cast<int16_t>(Row(Sel)));
    DrawView();
}

void TCluster::SetState(uint16_t state, bool enable) {
    TView::SetState(state, enable);
    // DrawBox highlights Sel only while the cluster is selected, so a change in sfSelected needs a
    // redraw.
    if (state & sfSelected) DrawView();
}

int TCluster::Column(int item) const {
    // Items fill the columns top to bottom; a column is as wide as its longest text plus the
    // icon and a gap.
    if (Size.y <= 0) return 0;
    // With Size.y 2 and texts "Alpha", "B", "Gamma", items 0 and 1 share a 5-wide column. Item 2
    // starts a new column, so Column(2) = 5 + 6 = 11.
    int x = 0;
    int width = 0;
    for (int i = 0; i <= item && i < static_cast<int>(Strings.size()); ++i) {
        if (i % Size.y == 0 && i != 0) {
            x += width + 6;
            width = 0;
        }
        width = std::max(width, CStrLen(Strings[static_cast<size_t>(i)]));
    }
    return x;
}

int TCluster::FindSel(TPoint local) const {
    if (local.x < 0 || local.y < 0 || local.x >= Size.x || local.y >= Size.y) return -1;
    // Scanning from the last item picks the rightmost column that starts at or left of x on that
    // row. With the layout above, a click at row 0, x 12 gives item 2, and a click at x 3 gives
    // item 0.
    for (int i = static_cast<int>(Strings.size()) - 1; i >= 0; --i) {
        if (Row(i) == local.y && local.x >= Column(i)) return i;
    }
    return -1;
}

void TCluster::MoveSel(int item) {
    int count = static_cast<int>(Strings.size());
    if (count == 0) return;
    // Wraps both ways. With 3 items, -1 becomes (-1 + 3) % 3 = 2, and 3 becomes 0.
    Sel = (item % count + count) % count;
    MovedTo(Sel);
    SetCursor(static_cast<int16_t>(Column(Sel) + 2), static_cast<int16_t>(Row(Sel)));
    DrawView();
}

void TCluster::DrawBox(const char* icon, char marker) {
    uint16_t normal = GetColor(0x0301);
    uint16_t selected = GetColor(0x0402);
    TDrawBuffer b;
    for (int y = 0; y < Size.y; ++y) {
        b.MoveChar(0, ' ', static_cast<uint8_t>(normal), Size.x);
        for (int i = y; i < static_cast<int>(Strings.size()); i += Size.y) {
            int x = Column(i);
            // An item whose five-column icon would not fit stops the row, so later columns on that
            // row are not drawn.
            if (x + 5 > Size.x) break;
            uint16_t color = (i == Sel && (State & sfSelected)) ? selected : normal;
            b.MoveStr(x, icon, static_cast<uint8_t>(color));
            if (Mark(i)) b.PutChar(x + 2, marker);
            b.MoveCStr(x + 5, Strings[static_cast<size_t>(i)], color);
        }
        WriteLine(0, y, Size.x, 1, b);
    }
    // After a redraw the cursor sits on the selected item's marker.
    SetCursor(static_cast<int16_t>(Column(Sel) + 2), static_cast<int16_t>(Row(Sel)));
}

void TCluster::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (!(Options & ofSelectable)) return;
    if (event.What == evMouseDown) {
        // The item under the mouse at release is pressed.
        int item = FindSel(MakeLocal(event.Mouse.Where));
        while (MouseEvent(event, evMouseMove)) {
            int over = FindSel(MakeLocal(event.Mouse.Where));
            if (over >= 0) item = over;
        }
        item = FindSel(MakeLocal(event.Mouse.Where));
        if (item >= 0) {
            Sel = item;
            MovedTo(item);
            Press(item);
            DrawView();
        }
        ClearEvent(event);
        return;
    }
    if (event.What != evKeyDown) return;
    uint16_t key = event.KeyDown.KeyCode;
    int count = static_cast<int>(Strings.size());
    if (State & sfFocused) {
        // A column holds Size.y items, so Left and Right step by that much and do nothing at the
        // edge, while Up and Down wrap through MoveSel.
        int column = Size.y > 0 ? Size.y : 1;
        bool moved = true;
        switch (key) {
            case kbUp:
                MoveSel(Sel - 1);
                break;
            case kbDown:
                MoveSel(Sel + 1);
                break;
            case kbLeft:
                if (Sel - column >= 0) MoveSel(Sel - column);
                break;
            case kbRight:
                if (Sel + column < count) MoveSel(Sel + column);
                break;
            default:
                moved = false;
                break;
        }
        if (moved) {
            ClearEvent(event);
            return;
        }
        // Space presses the selected item only when the cluster is focused.
        if (event.KeyDown.CharCode() == ' ') {
            Press(Sel);
            DrawView();
            ClearEvent(event);
            return;
        }
    }
    char typed =
        static_cast<char>(std::toupper(static_cast<unsigned char>(event.KeyDown.CharCode())));
    for (int i = 0; i < count; ++i) {
        char hot = HotKey(Strings[static_cast<size_t>(i)]);
        if (hot == 0) continue;
        bool byAlt = key == AltCodeOf(hot);
        // The plain letter works when the cluster is focused, or in the owner's post-process
        // phase, after the focused view has passed on the key. Alt+letter works in any phase.
        bool byLetter =
            typed == hot && ((State & sfFocused) ||
                             (Owner != nullptr && Owner->CurrentPhase == TGroup::phPostProcess));
        if (byAlt || byLetter) {
            // A hot key also moves focus here before the item is pressed.
            Focus();
            Sel = i;
            MovedTo(i);
            Press(i);
            DrawView();
            ClearEvent(event);
            return;
        }
    }
}

void TCheckBoxes::Draw() {
    DrawBox(" [ ] ", 'X');
}
bool TCheckBoxes::Mark(int item) {
    // Only items 0 to 15 have a bit in the 16-bit Value. Later items are never marked, and
    // pressing them does nothing.
    return item < 16 && (Value & (1u << item)) != 0;
}
void TCheckBoxes::Press(int item) {
    // XOR toggles one bit: Value 0b0101 with item 1 pressed becomes 0b0111.
    if (item < 16) Value = static_cast<uint16_t>(Value ^ (1u << item));
}

void TRadioButtons::Draw() {
    DrawBox(" ( ) ", '\x07');
}
bool TRadioButtons::Mark(int item) {
    return item == Value;
}
void TRadioButtons::Press(int item) {
    Value = static_cast<uint16_t>(item);
}
void TRadioButtons::MovedTo(int item) {
    // Moving the selection also sets Value, so arrow keys mark a radio button without Space.
    Value = static_cast<uint16_t>(item);
}
