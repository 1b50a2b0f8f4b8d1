// TMenuView: the part that the menu bar and the drop-down menu boxes share: the highlighted item,
// the modal tracking loop (keys and mouse, opening submenus, choosing a command), hot letters,
// key codes that issue their commands from anywhere, and the help context of the highlighted
// item.
//
// A menu view does not own its TMenu: the menu bar owns the whole tree, boxes borrow a submenu.
#pragma once

#include "framework/menus/menu_data.h"
#include "framework/views/view.h"

class TMenuView : public TView {
  public:
    TMenuView(const TRect& bounds, TMenu* menu, TMenuView* parentMenu);

    // Tracks the menu until a command is chosen (the answer) or the menu is left (0).
    uint16_t Execute() override;
    void HandleEvent(TEvent& event) override;
    uint16_t GetHelpCtx() override;
    const TPalette* GetPalette() const override;

    // The item of this menu whose hot letter is ch (case-insensitive), or null.
    TMenuItem* FindItem(char ch);
    // The item anywhere in this menu's tree whose key code is keyCode, or null.
    TMenuItem* HotKey(uint16_t keyCode);
    // Where an item sits, in this view's coordinates.
    virtual TRect GetItemRect(TMenuItem* item) = 0;
    // Marks the items of a menu tree disabled or enabled after their commands; answers true
    // when any changed.
    static bool UpdateMenu(TMenu* menu);

    TMenu* Menu;
    TMenuView* ParentMenu;
    TMenuItem* Current = nullptr;

  protected:
    // The bar runs across the top; boxes drop down from it.
    virtual bool IsBar() const { return false; }
    // Builds the box that shows a submenu below or beside the highlighted item.
    virtual std::unique_ptr<TMenuView> NewSubView(TMenu* menu);
    // The colour pair an item is drawn in: normal, highlighted, disabled, or highlighted and
    // disabled.
    uint16_t ItemColor(const TMenuItem& item);

  private:
    // How a tracking loop ended without a command.
    enum class Exit { Command, Escape, Passed };

    TMenuItem* ItemAt(TPoint where);
    bool InParentMenus(TPoint where) const;
    void Step(int direction);
    void SetCurrent(TMenuItem* item);
    TMenuView* TopMenu();

    uint16_t Finish(uint16_t command);
    // Runs the tracking loop and posts the chosen command, if any.
    void Track(TMenuItem* start, bool openStart);

    Exit exit_ = Exit::Command;
    bool autoOpen_ = false;     // the bar opens the highlighted submenu by itself
    bool mouseActive_ = false;  // a button went down inside the menus
};
