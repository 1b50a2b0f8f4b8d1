/*
 * Builds the linked lists of menus and of the status line one node at a time: each factory fills a
 * new node and takes ownership of the rest of the list through next, so nested calls build a list
 * from its last node forward.
 */
#include "framework/menus/menu_data.h"

#include <cctype>
#include <utility>

std::unique_ptr<TMenuItem> NewItem(std::string name, std::string param, uint16_t keyCode,
                                   uint16_t command, uint16_t helpCtx,
                                   std::unique_ptr<TMenuItem> next) {
    auto item = std::make_unique<TMenuItem>();
    item->Name = std::move(name);
    item->Param = std::move(param);
    item->KeyCode = keyCode;
    item->Command = command;
    item->HelpCtx = helpCtx;
    item->Next = std::move(next);
    return item;
}

// A separator is a node whose Name is left empty, which IsLine tests; its Command and KeyCode stay
// 0.
std::unique_ptr<TMenuItem> NewLine(std::unique_ptr<TMenuItem> next) {
    auto item = std::make_unique<TMenuItem>();
    item->Next = std::move(next);
    return item;
}

std::unique_ptr<TMenuItem> NewSubMenu(std::string name, uint16_t helpCtx,
                                      std::unique_ptr<TMenu> subMenu,
                                      std::unique_ptr<TMenuItem> next) {
    // Command and KeyCode stay 0, so the item issues nothing itself; FindKey searches inside
    // SubMenu instead.
    auto item = std::make_unique<TMenuItem>();
    item->Name = std::move(name);
    item->HelpCtx = helpCtx;
    item->SubMenu = std::move(subMenu);
    item->Next = std::move(next);
    return item;
}

std::unique_ptr<TMenu> NewMenu(std::unique_ptr<TMenuItem> items) {
    auto menu = std::make_unique<TMenu>();
    menu->Items = std::move(items);
    // Default is the first node, which can be a separator, and in that case Execute steps on to
    // the first selectable item; it is null when items is empty.
    menu->Default = menu->Items.get();
    return menu;
}

std::unique_ptr<TStatusItem> NewStatusKey(std::string text, uint16_t keyCode, uint16_t command,
                                          std::unique_ptr<TStatusItem> next) {
    auto item = std::make_unique<TStatusItem>();
    item->Text = std::move(text);
    item->KeyCode = keyCode;
    item->Command = command;
    item->Next = std::move(next);
    return item;
}

std::unique_ptr<TStatusDef> NewStatusDef(uint16_t min, uint16_t max,
                                         std::unique_ptr<TStatusItem> items,
                                         std::unique_ptr<TStatusDef> next) {
    // Min and Max are stored as given; FindItems takes the first definition whose range holds the
    // context, so the list order settles overlapping ranges.
    auto def = std::make_unique<TStatusDef>();
    def->Min = min;
    def->Max = max;
    def->Items = std::move(items);
    def->Next = std::move(next);
    return def;
}
