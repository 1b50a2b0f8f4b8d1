/*
 * Implements a scrolling list that fills each column top to bottom before moving to the next, and
 * a string list box built on it. An item's index is col * Size.y + row + TopItem, and Draw, the
 * mouse code and the keys all use that mapping. Focus changes go through FocusItemNum, which
 * clamps to Range, into FocusItem, which updates the vertical bar, moves TopItem until the item is
 * visible and redraws. SetRange must follow every change in the item count so that Focused and the
 * bar's maximum stay inside it. The horizontal bar only supplies the character indent that Draw
 * applies.
 */
#include "framework/dialogs/list_viewer.h"

#include <algorithm>
#include <cstring>

#include "framework/platform/key_codes.h"
#include "framework/views/commands.h"
#include "framework/views/draw_buffer.h"
#include "framework/views/group.h"
#include "framework/views/scroll_bar.h"

namespace {

// Active, inactive, focused, selected, divider.
const TPalette listViewerPalette(std::string_view("\x1A\x1A\x1B\x1C\x1D", 5));

// Drawn in the last cell of every column except the last one, in palette colour 5.
constexpr char kDivider = '\xB3';

}  // namespace

// NumCols is forced to at least 1, so the divisions by NumCols in Draw and the mouse code never
// divide by zero.
TListViewer::TListViewer(const TRect& bounds, int16_t numCols, TScrollBar* hScrollBar,
                         TScrollBar* vScrollBar)
    : TView(bounds),
      HScrollBar(hScrollBar),
      VScrollBar(vScrollBar),
      NumCols(std::max<int16_t>(numCols, 1)) {
    Options |= ofFirstClick | ofSelectable;
    EventMask |= evBroadcast | evMouseWheel;
    if (VScrollBar != nullptr) {
        // A single column pages by Size.y - 1 so that one row overlaps; several columns page by
        // the whole visible count, e.g. 3 columns of 10 rows give 30.
        int16_t page = NumCols == 1 ? static_cast<int16_t>(Size.y - 1)
                                    : static_cast<int16_t>(Size.y * NumCols);
        VScrollBar->SetParams(0, 0, 0, page, 1);
    }
    if (HScrollBar != nullptr)
        HScrollBar->SetParams(0, 0, 0, static_cast<int16_t>(Size.x / NumCols), 1);
}

const TPalette* TListViewer::GetPalette() const {
    return &listViewerPalette;
}

// Only the horizontal page step depends on the width; the bar's value, limits and arrow step are
// passed back unchanged.
void TListViewer::ChangeBounds(const TRect& bounds) {
    TView::ChangeBounds(bounds);
    if (HScrollBar != nullptr) {
        HScrollBar->SetParams(HScrollBar->Value, HScrollBar->Min, HScrollBar->Max,
                              static_cast<int16_t>(Size.x / NumCols), HScrollBar->ArStep);
    }
}

// A negative range counts as 0. A Focused past the end is pulled back to the last item, e.g. Range
// 5 with Focused 7 gives 4. The bar's maximum becomes Range - 1, and its page and arrow steps are
// kept.
void TListViewer::SetRange(int range) {
    Range = std::max(range, 0);
    if (Focused >= Range) Focused = Range > 0 ? Range - 1 : 0;
    if (VScrollBar != nullptr) {
        VScrollBar->SetParams(static_cast<int16_t>(Focused), 0,
                              static_cast<int16_t>(std::max(Range - 1, 0)), VScrollBar->PgStep,
                              VScrollBar->ArStep);
    }
    DrawView();
}

// Does not clamp the item; FocusItemNum does that before calling here.
void TListViewer::FocusItem(int item) {
    Focused = item;
    if (VScrollBar != nullptr) VScrollBar->SetValue(static_cast<int16_t>(item));
    int visible = Size.y * NumCols;
    // A view with no rows shows nothing, and skipping the scroll avoids a modulo by zero.
    if (Size.y <= 0) {
        DrawView();
        return;
    }
    // One column scrolls just enough to reach the item; several columns keep TopItem on a column
    // start. Example with 10 rows, 3 columns and item 35: TopItem becomes 35 - 5 - 20 = 10, which
    // shows items 10-39 with 35 in the last column.
    if (item < TopItem) {
        TopItem = NumCols == 1 ? item : item - item % Size.y;
    } else if (item >= TopItem + visible) {
        TopItem = NumCols == 1 ? item - Size.y + 1 : item - item % Size.y - (NumCols - 1) * Size.y;
    }
    TopItem = std::max(TopItem, 0);
    DrawView();
}

// Does nothing on an empty list, and redraws only when the focus really moves.
void TListViewer::FocusItemNum(int item) {
    if (Range <= 0) return;
    item = std::clamp(item, 0, Range - 1);
    if (item != Focused) FocusItem(item);
}

// Only the viewer pointer goes to the owner; the item number is not sent.
void TListViewer::SelectItem(int item) {
    (void)item;
    Message(Owner, evBroadcast, cmListItemSelected, this);
}

void TListViewer::SetState(uint16_t state, bool enable) {
    TView::SetState(state, enable);
    if (state & (sfSelected | sfActive | sfVisible)) {
        if (HScrollBar != nullptr) {
            // The bars are shown only while the viewer is both active and visible.
            if (GetState(sfActive) && GetState(sfVisible))
                HScrollBar->Show();
            else
                HScrollBar->Hide();
        }
        if (VScrollBar != nullptr) {
            if (GetState(sfActive) && GetState(sfVisible))
                VScrollBar->Show();
            else
                VScrollBar->Hide();
        }
        DrawView();
    }
}

void TListViewer::Draw() {
    // The focus colour is used only when the viewer is both selected and active.
    bool active = (State & (sfSelected | sfActive)) == (sfSelected | sfActive);
    uint8_t normal = static_cast<uint8_t>(active ? GetColor(1) : GetColor(2));
    uint8_t focusedColor = static_cast<uint8_t>(GetColor(3));
    uint8_t selectedColor = static_cast<uint8_t>(GetColor(4));
    uint8_t divider = static_cast<uint8_t>(GetColor(5));
    int indent = HScrollBar != nullptr ? HScrollBar->Value : 0;
    // The width includes the divider cell. With Size.x 40 and 3 columns, colWidth is 14: text
    // starts at x + 1, is cut to 12 characters, and the divider sits at x + 13.
    int colWidth = Size.x / NumCols + 1;
    TDrawBuffer b;
    for (int row = 0; row < Size.y; ++row) {
        for (int col = 0; col < NumCols; ++col) {
            int item = col * Size.y + row + TopItem;
            int x = col * colWidth;
            uint8_t color = normal;
            // The focus colour wins over the selected colour for the same item.
            if (active && item == Focused && Range > 0)
                color = focusedColor;
            else if (item < Range && IsSelected(item))
                color = selectedColor;
            b.MoveChar(x, ' ', color, colWidth);
            if (item < Range) {
                std::string text = GetText(item, 255);
                // The indent skips leading characters, so a text no longer than the indent leaves
                // its cell blank.
                if (indent < static_cast<int>(text.size())) {
                    b.MoveStr(x + 1,
                              std::string_view(text).substr(
                                  static_cast<size_t>(indent),
                                  static_cast<size_t>(std::max(colWidth - 2, 0))),
                              color);
                }
            } else if (item == 0) {
                b.MoveStr(x + 1, "<empty>", normal);
            }
            if (col < NumCols - 1) b.MoveChar(x + colWidth - 1, kDivider, divider, 1);
        }
        WriteLine(0, static_cast<int16_t>(row), Size.x, 1, b);
    }
    // The cursor goes to the first text column of the focused item when that item is on screen.
    if (active && Range > 0) {
        int rel = Focused - TopItem;
        if (rel >= 0 && rel < Size.y * NumCols) {
            SetCursor(static_cast<int16_t>((rel / Size.y) * colWidth + 1),
                      static_cast<int16_t>(rel % Size.y));
        }
    }
}

void TListViewer::ScrollItems(int count) {
    // last is the top item that fills the view exactly, e.g. Range 25 with 10 visible gives 15, so
    // TopItem 14 plus 3 stops at 15.
    const int last = std::max(Range - Size.y * NumCols, 0);
    const int top = std::clamp(TopItem + count, 0, last);
    if (top == TopItem) return;
    TopItem = top;
    DrawView();
}

void TListViewer::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (event.What == evMouseWheel) {
        // The wheel moves the view; the focused item stays what it was (the keys bring it back
        // into view). Sideways: a column of a multi-column list, else the horizontal bar.
        const TPoint d = WheelDelta(event.Mouse);
        if (d.y != 0) {
            ScrollItems(d.y);
        } else if (NumCols > 1) {
            // In a multi-column list, a sideways wheel step moves by a whole column, which is
            // Size.y items.
            ScrollItems(d.x > 0 ? Size.y : -Size.y);
        } else if (HScrollBar != nullptr) {
            HScrollBar->SetValue(HScrollBar->Value + d.x);
        }
        ClearEvent(event);
        return;
    }
    if (event.What == evMouseDown) {
        int colWidth = Size.x / NumCols + 1;
        int oldItem = Focused;
        bool doubleClick = event.Mouse.DoubleClick;
        // Follows the pointer until the button is released, refocusing on every move or
        // auto-repeat.
        do {
            TPoint mouse = MakeLocal(event.Mouse.Where);
            int newItem;
            // Outside the view, auto-repeat above or below steps the focus by one, which scrolls
            // the list while the button is held.
            if (MouseInView(event.Mouse.Where)) {
                newItem = mouse.y + Size.y * (mouse.x / colWidth) + TopItem;
            } else if (event.What == evMouseAuto && mouse.y < 0) {
                newItem = Focused - 1;
            } else if (event.What == evMouseAuto && mouse.y >= Size.y) {
                newItem = Focused + 1;
            } else {
                newItem = Focused;
            }
            // A click past the last item is ignored; a negative index is clamped to 0 by
            // FocusItemNum.
            if (newItem < Range) FocusItemNum(newItem);
        } while (MouseEvent(event, evMouseMove | evMouseAuto));
        // A double click selects only when it lands on the item that was already focused.
        if (doubleClick && Range > 0 && Focused == oldItem) SelectItem(Focused);
        ClearEvent(event);
        return;
    }
    if (event.What == evKeyDown) {
        int newItem = Focused;
        bool moved = true;
        switch (event.KeyDown.KeyCode) {
            case kbUp:
                newItem = Focused - 1;
                break;
            case kbDown:
                newItem = Focused + 1;
                break;
            case kbRight:
                // With one column, Left and Right stay uncleared so that other views can act on
                // them.
                if (NumCols > 1)
                    newItem = Focused + Size.y;
                else
                    moved = false;
                break;
            case kbLeft:
                if (NumCols > 1)
                    newItem = Focused - Size.y;
                else
                    moved = false;
                break;
            case kbPgDn:
                // FocusItemNum clamps overshoots, e.g. Page Down from item 95 of 100 stops at 99.
                newItem = Focused + Size.y * NumCols;
                break;
            case kbPgUp:
                newItem = Focused - Size.y * NumCols;
                break;
            // Home and End go to the first and last visible slot; Ctrl+Page Up/Down go to the ends
            // of the whole list.
            case kbHome:
                newItem = TopItem;
                break;
            case kbEnd:
                newItem = TopItem + Size.y * NumCols - 1;
                break;
            case kbCtrlPgDn:
                newItem = Range - 1;
                break;
            case kbCtrlPgUp:
                newItem = 0;
                break;
            default:
                moved = false;
                if (event.KeyDown.CharCode() == ' ' && Range > 0) {
                    SelectItem(Focused);
                    ClearEvent(event);
                }
                break;
        }
        if (moved) {
            FocusItemNum(newItem);
            ClearEvent(event);
        }
        return;
    }
    // Scroll bar notices are only handled while the viewer is selectable.
    if (event.What == evBroadcast && (Options & ofSelectable)) {
        if (event.Message.Command == cmScrollBarClicked &&
            (event.Message.InfoPtr == HScrollBar || event.Message.InfoPtr == VScrollBar)) {
            // A click on either linked bar selects the viewer.
            Select();
        } else if (event.Message.Command == cmScrollBarChanged) {
            if (VScrollBar != nullptr && event.Message.InfoPtr == VScrollBar) {
                // Dragging the vertical bar moves the focus. The horizontal bar only needs a
                // redraw, because Draw reads its Value.
                FocusItemNum(VScrollBar->Value);
            } else if (HScrollBar != nullptr && event.Message.InfoPtr == HScrollBar) {
                DrawView();
            }
        }
    }
}

// A list box has no horizontal bar, so its texts are never indented.
TListBox::TListBox(const TRect& bounds, int16_t numCols, TScrollBar* vScrollBar)
    : TListViewer(bounds, numCols, nullptr, vScrollBar) {
    // Sets up the vertical bar's limits for the empty list.
    SetRange(0);
}

std::string TListBox::GetText(int item, int maxLen) {
    if (item < 0 || item >= static_cast<int>(List.size())) return std::string();
    return List[static_cast<size_t>(item)].substr(0, static_cast<size_t>(maxLen));
}

// Focus and top are reset before SetRange, so a stale Focused from the old list is not kept.
// FocusItem(0) then moves the bar back to the start.
void TListBox::NewList(std::vector<std::string> items) {
    List = std::move(items);
    Focused = 0;
    TopItem = 0;
    SetRange(static_cast<int>(List.size()));
    if (Range > 0) FocusItem(0);
    DrawView();
}

// Records are packed byte for byte, so the list box's part may sit at any address: it is copied,
// never read in place.
void TListBox::GetData(std::span<std::byte> rec) {
    // A record that is too short is ignored.
    if (rec.size() < sizeof(TListBoxRec)) return;
    // The list itself stays the caller's; only the focused item comes back.
    TListBoxRec data;
    std::memcpy(&data, rec.data(), sizeof data);
    // Focused is cut to 16 bits to fit the record.
    data.Selection = static_cast<uint16_t>(Focused);
    std::memcpy(rec.data(), &data, sizeof data);
}

void TListBox::SetData(std::span<const std::byte> rec) {
    if (rec.size() < sizeof(TListBoxRec)) return;
    TListBoxRec data;
    std::memcpy(&data, rec.data(), sizeof data);
    // A null Items pointer gives an empty list; otherwise the vector is copied. The stored
    // Selection is then clamped to the new list.
    NewList(data.Items != nullptr ? *data.Items : std::vector<std::string>());
    FocusItemNum(data.Selection);
}
