/*
 * Sizes, places and draws the framed drop-down box of a submenu. BoundsFor measures the items to
 * get the box size and shifts the box to fit inside a limit. GetItemRect gives each item the row
 * that Draw paints it on, and the shared ItemAt uses it for mouse hits.
 */
#include "framework/menus/menu_box.h"

#include <algorithm>

#include "framework/views/draw_buffer.h"

namespace {

// Frame pieces from code page 437.
constexpr char kTopLeft = '\xDA', kTopRight = '\xBF', kBottomLeft = '\xC0', kBottomRight = '\xD9',
               kHorizontal = '\xC4', kVertical = '\xB3', kTeeLeft = '\xC3', kTeeRight = '\xB4',
               kSubMenuMark = '\x10';

}  // namespace

TMenuBox::TMenuBox(const TRect& bounds, TMenu* menu, TMenuView* parentMenu)
    : TMenuView(bounds, menu, parentMenu) {
    State |= sfShadow;
    // Sets each item's Disabled flag from the current command set before the box is first drawn,
    // so the dimming is right at once.
    UpdateMenu(menu);
}

TRect TMenuBox::BoundsFor(const TMenu* menu, TPoint origin, const TRect& limit) {
    // Width starts at a minimum of 10 columns; height 2 is the top and bottom frame rows, and
    // every item, separators included, adds one row.
    int width = 10;
    int height = 2;
    for (const TMenuItem* item = menu->Items.get(); item != nullptr; item = item->Next.get()) {
        if (!item->IsLine()) {
            // " │ " name [gap key text | gap mark] " │ "
            int w = CStrLen(item->Name) + 6;
            if (item->IsSubMenu())
                w += 3;
            else if (!item->Param.empty())
                w += CStrLen(item->Param) + 2;
            width = std::max(width, w);
        }
        ++height;
    }
    int x = origin.x;
    int y = origin.y;
    // The box is shifted, never shrunk: e.g. origin.x 75, width 14, limit.b.x 80 gives x = 66, and
    // a box wider than the limit starts at limit.a.x.
    if (x + width > limit.b.x) x = std::max<int>(limit.a.x, limit.b.x - width);
    if (y + height > limit.b.y) y = std::max<int>(limit.a.y, limit.b.y - height);
    return TRect(static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(x + width),
                 static_cast<int16_t>(y + height));
}

TRect TMenuBox::GetItemRect(TMenuItem* target) {
    int16_t y = 1;
    for (TMenuItem* item = Menu->Items.get(); item != nullptr; item = item->Next.get()) {
        // Rows count from 1, below the top frame, with separators taking rows too, so this matches
        // Draw's row for every item; the columns are those between the two vertical bars.
        if (item == target) return TRect(2, y, static_cast<int16_t>(Size.x - 2), y + 1);
        ++y;
    }
    // An empty rect for an item that is not in this menu, null included.
    return TRect(0, 0, 0, 0);
}

void TMenuBox::Draw() {
    const uint8_t frame = static_cast<uint8_t>(GetColor(0x0301));
    TDrawBuffer b;
    // Fills one frame row: a blank column at each edge, the corner or tee pieces at columns 1 and
    // Size.x-2, and horizontal bars between them.
    auto border = [&](char left, char right) {
        b.MoveChar(0, ' ', frame, Size.x);
        b.MoveChar(1, left, frame, 1);
        b.MoveChar(2, kHorizontal, frame, Size.x - 4);
        b.MoveChar(Size.x - 2, right, frame, 1);
    };
    int y = 0;
    border(kTopLeft, kTopRight);
    WriteLine(0, y++, Size.x, 1, b);
    // The y bound keeps the items off the bottom frame row when the box is shorter than its item
    // list.
    for (TMenuItem* item = Menu->Items.get(); item != nullptr && y < Size.y - 1;
         item = item->Next.get()) {
        if (item->IsLine()) {
            border(kTeeLeft, kTeeRight);
        } else {
            const uint16_t color = ItemColor(*item);
            b.MoveChar(0, ' ', frame, Size.x);
            b.MoveChar(1, kVertical, frame, 1);
            b.MoveChar(2, ' ', static_cast<uint8_t>(color), Size.x - 4);
            b.MoveCStr(3, item->Name, color);
            if (item->IsSubMenu()) {
                b.MoveChar(Size.x - 4, kSubMenuMark, static_cast<uint8_t>(color), 1);
            } else if (!item->Param.empty()) {
                // Key text ends at Size.x-4: with Size.x 14, "F3" fills columns 9 and 10, column
                // 11 is blank and the bar is at 12.
                b.MoveStr(Size.x - 3 - CStrLen(item->Param), item->Param,
                          static_cast<uint8_t>(color));
            }
            b.MoveChar(Size.x - 2, kVertical, frame, 1);
        }
        WriteLine(0, y++, Size.x, 1, b);
    }
    border(kBottomLeft, kBottomRight);
    WriteLine(0, y, Size.x, 1, b);
}
