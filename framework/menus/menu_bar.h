// TMenuBar: the top line of the application: the titles of the submenus, "~"-marked hot letters;
// Alt+letter opens a submenu from anywhere, F10 (cmMenu) activates the bar, and every item's key
// code issues its command even while the menu is closed.
#pragma once

#include "framework/menus/menu_view.h"

class TMenuBar : public TMenuView {
  public:
    TMenuBar(const TRect& bounds, std::unique_ptr<TMenu> menu);

    void Draw() override;
    TRect GetItemRect(TMenuItem* item) override;

  protected:
    bool IsBar() const override { return true; }

  private:
    std::unique_ptr<TMenu> ownedMenu_;
};
