// TMenuBox: a drop-down menu in a single-line frame: items with hot letters and right-aligned key
// texts, separator lines, a mark on items that open a further submenu, disabled items dimmed.
#pragma once

#include "framework/menus/menu_view.h"

class TMenuBox : public TMenuView {
  public:
    TMenuBox(const TRect& bounds, TMenu* menu, TMenuView* parentMenu);

    // The box of a menu with its top-left corner at origin, moved left or up to stay in limit.
    static TRect BoundsFor(const TMenu* menu, TPoint origin, const TRect& limit);

    void Draw() override;
    TRect GetItemRect(TMenuItem* item) override;
};
