/*
 * Draws a menu bar as one row of items placed side by side from column 1, each being its name with
 * a blank on either side; separator lines are skipped. GetItemRect repeats the same walk, so the
 * rectangle it gives matches where Draw put the item. The bar keeps the menu alive in ownedMenu_
 * while the base view gets a plain pointer to it.
 */
#include "framework/menus/menu_bar.h"

#include "framework/views/draw_buffer.h"

TMenuBar::TMenuBar(const TRect& bounds, std::unique_ptr<TMenu> menu)
    : TMenuView(bounds, menu.get(), nullptr), ownedMenu_(std::move(menu)) {
    // The bar widens and narrows with the right edge of its owner.
    GrowMode = gfGrowHiX;
    Options |= ofPreProcess;
    UpdateMenu(Menu);
}

TRect TMenuBar::GetItemRect(TMenuItem* target) {
    int16_t x = 1;
    for (TMenuItem* item = Menu->Items.get(); item != nullptr; item = item->Next.get()) {
        if (item->IsLine()) continue;
        // The width is the CStrLen of the name plus the two blanks, just as in Draw.
        int16_t width = static_cast<int16_t>(CStrLen(item->Name) + 2);
        if (item == target) return TRect(x, 0, static_cast<int16_t>(x + width), 1);
        x = static_cast<int16_t>(x + width);
    }
    // An item not found, or a separator line, gets an empty rectangle.
    return TRect(0, 0, 0, 0);
}

void TMenuBar::Draw() {
    const uint16_t normal = GetColor(0x0301);
    TDrawBuffer b;
    b.MoveChar(0, ' ', static_cast<uint8_t>(normal), Size.x);
    int x = 1;
    for (TMenuItem* item = Menu->Items.get(); item != nullptr; item = item->Next.get()) {
        if (item->IsLine()) continue;
        int width = CStrLen(item->Name) + 2;
        // An item that does not fit completely is left blank, but x still advances past it.
        if (x + width <= Size.x) {
            const uint16_t color = ItemColor(*item);
            b.MoveChar(x, ' ', static_cast<uint8_t>(color), 1);
            b.MoveCStr(x + 1, item->Name, color);
            b.MoveChar(x + width - 1, ' ', static_cast<uint8_t>(color), 1);
        }
        x += width;
    }
    WriteLine(0, 0, Size.x, 1, b);
}
