// The data that menus and the status line are built from: menu items (commands, separators and
// submenus) and status definitions by help-context range. Lists are singly linked through Next;
// each node owns the rest of its list, so one unique_ptr to the head owns the whole tree.
//
// Built by nesting, as in
//   NewMenu(NewSubMenu("~F~ile", hcFileMenu, NewMenu(
//               NewItem("~O~pen", "F3", kbF3, cmOpenFile, hcOpenFile,
//               NewLine(
//               NewItem("E~x~it", "ALT-X", kbAltX, cmQuit, hcExitEditor)))),
//           NewSubMenu("~E~dit", ...)));
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct TMenu;

// One menu entry. A separator line has an empty Name and no command; a submenu has SubMenu set
// and Command 0. Disabled follows the command set (cmCommandSetChanged).
struct TMenuItem {
    std::unique_ptr<TMenuItem> Next;
    std::string Name;  // "~" pairs mark the hot letter
    uint16_t Command = 0;
    bool Disabled = false;
    uint16_t KeyCode = 0;  // issues Command from anywhere, 0 for none
    uint16_t HelpCtx = 0;
    std::string Param;  // key text shown right-aligned ("F3"); empty for none
    std::unique_ptr<TMenu> SubMenu;

    bool IsLine() const { return Name.empty(); }
    bool IsSubMenu() const { return SubMenu != nullptr; }
};

// A list of items and the item highlighted when the menu opens.
struct TMenu {
    std::unique_ptr<TMenuItem> Items;
    TMenuItem* Default = nullptr;
};

std::unique_ptr<TMenuItem> NewItem(std::string name, std::string param, uint16_t keyCode,
                                   uint16_t command, uint16_t helpCtx,
                                   std::unique_ptr<TMenuItem> next = nullptr);
std::unique_ptr<TMenuItem> NewLine(std::unique_ptr<TMenuItem> next = nullptr);
std::unique_ptr<TMenuItem> NewSubMenu(std::string name, uint16_t helpCtx,
                                      std::unique_ptr<TMenu> subMenu,
                                      std::unique_ptr<TMenuItem> next = nullptr);
std::unique_ptr<TMenu> NewMenu(std::unique_ptr<TMenuItem> items);

// One key item of the status line: shown when Text is not empty; its key issues Command.
struct TStatusItem {
    std::unique_ptr<TStatusItem> Next;
    std::string Text;  // "~" pairs mark the highlighted key name
    uint16_t KeyCode = 0;
    uint16_t Command = 0;
};

// The items shown while the current help context lies in Min..Max (inclusive).
struct TStatusDef {
    std::unique_ptr<TStatusDef> Next;
    uint16_t Min = 0;
    uint16_t Max = 0;
    std::unique_ptr<TStatusItem> Items;
};

std::unique_ptr<TStatusItem> NewStatusKey(std::string text, uint16_t keyCode, uint16_t command,
                                          std::unique_ptr<TStatusItem> next = nullptr);
std::unique_ptr<TStatusDef> NewStatusDef(uint16_t min, uint16_t max,
                                         std::unique_ptr<TStatusItem> items,
                                         std::unique_ptr<TStatusDef> next = nullptr);
