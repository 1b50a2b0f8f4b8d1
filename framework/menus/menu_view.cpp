/*
 * Implements what the menu bar and the boxes share. Execute runs a modal loop that reads events
 * and moves the highlight; opening a submenu builds a TMenuBox with NewSubView and runs it through
 * the owner's ExecView, so one loop runs for each open menu. A box ends with a command, with
 * Escape, or by putting its event back with PutEvent for the parent loop to read next. HandleEvent
 * turns a press, an Alt+letter or cmMenu into Track, which runs Execute and posts the chosen
 * command; an item's key code becomes a command without the menu opening.
 */
#include "framework/menus/menu_view.h"

#include <cctype>

#include "framework/menus/menu_box.h"
#include "framework/platform/key_codes.h"
#include "framework/views/commands.h"
#include "framework/views/group.h"

namespace {

// Menu palette: normal, disabled, shortcut, selected, selected disabled, shortcut selected.
const TPalette menuPalette(std::string_view("\x02\x03\x04\x05\x06\x07", 6));

bool Selectable(const TMenuItem* item) {
    // Disabled items are still selectable, so the highlight can rest on them, while choosing one
    // is refused later by CommandEnabled.
    return item != nullptr && !item->IsLine();
}

}  // namespace

TMenuView::TMenuView(const TRect& bounds, TMenu* menu, TMenuView* parentMenu)
    : TView(bounds), Menu(menu), ParentMenu(parentMenu) {
    // Adds broadcasts so that cmCommandSetChanged reaches HandleEvent.
    EventMask |= evBroadcast;
}

const TPalette* TMenuView::GetPalette() const {
    return &menuPalette;
}

uint16_t TMenuView::GetHelpCtx() {
    // The highlighted item's context; with nothing highlighted here, the one of the item that
    // opened this menu.
    for (TMenuView* view = this; view != nullptr; view = view->ParentMenu) {
        if (view->Current != nullptr) return view->Current->HelpCtx;
    }
    // Reached when no menu in the chain has a highlighted item, such as the closed bar.
    return HelpCtx;
}

TMenuItem* TMenuView::FindItem(char ch) {
    char wanted = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    // Zero means the key had no character, and it matches no item.
    if (wanted == 0 || Menu == nullptr) return nullptr;
    for (TMenuItem* item = Menu->Items.get(); item != nullptr; item = item->Next.get()) {
        // ::HotKey is the free function applied to a name, not the member HotKey below.
        if (!item->IsLine() && ::HotKey(item->Name) == wanted) return item;
    }
    return nullptr;
}

namespace {

// Depth first: a submenu is searched before the items that follow it, so if key codes repeat, the
// first in that order wins; submenu items themselves never match.
TMenuItem* FindKey(TMenu* menu, uint16_t keyCode) {
    if (menu == nullptr || keyCode == 0) return nullptr;
    for (TMenuItem* item = menu->Items.get(); item != nullptr; item = item->Next.get()) {
        if (item->IsSubMenu()) {
            if (TMenuItem* found = FindKey(item->SubMenu.get(), keyCode)) return found;
        } else if (!item->IsLine() && item->KeyCode == keyCode) {
            return item;
        }
    }
    return nullptr;
}

}  // namespace

TMenuItem* TMenuView::HotKey(uint16_t keyCode) {
    return FindKey(Menu, keyCode);
}

bool TMenuView::UpdateMenu(TMenu* menu) {
    bool changed = false;
    if (menu == nullptr) return false;
    // Recurses into submenus and ORs the results, so a change deep in the tree still causes a
    // redraw; separators are skipped.
    for (TMenuItem* item = menu->Items.get(); item != nullptr; item = item->Next.get()) {
        if (item->IsSubMenu()) {
            changed |= UpdateMenu(item->SubMenu.get());
        } else if (!item->IsLine()) {
            bool disabled = !CommandEnabled(item->Command);
            if (disabled != item->Disabled) {
                item->Disabled = disabled;
                changed = true;
            }
        }
    }
    return changed;
}

TMenuView* TMenuView::TopMenu() {
    TMenuView* view = this;
    while (view->ParentMenu != nullptr) view = view->ParentMenu;
    return view;
}

TMenuItem* TMenuView::ItemAt(TPoint where) {
    if (!MouseInView(where)) return nullptr;
    TPoint local = MakeLocal(where);
    for (TMenuItem* item = Menu->Items.get(); item != nullptr; item = item->Next.get()) {
        // Separators never match, so hovering over a line keeps the old highlight.
        if (!item->IsLine() && GetItemRect(item).Contains(local)) return item;
    }
    return nullptr;
}

bool TMenuView::InParentMenus(TPoint where) const {
    // Checks only the chain of ancestors, so dragging onto one of them hands the event back to it.
    for (TMenuView* view = ParentMenu; view != nullptr; view = view->ParentMenu) {
        if (view->MouseInView(where)) return true;
    }
    return false;
}

void TMenuView::SetCurrent(TMenuItem* item) {
    // Redraws only on a change, so repeated moves over the same item draw nothing.
    if (item != Current) {
        Current = item;
        DrawView();
    }
}

void TMenuView::Step(int direction) {
    if (Menu == nullptr || Menu->Items == nullptr) return;
    // Collect the selectable items once; menus are short.
    std::vector<TMenuItem*> items;
    int at = -1;
    for (TMenuItem* item = Menu->Items.get(); item != nullptr; item = item->Next.get()) {
        if (!Selectable(item)) continue;
        if (item == Current) at = static_cast<int>(items.size());
        items.push_back(item);
    }
    if (items.empty()) return;
    int count = static_cast<int>(items.size());
    // Wraps among the selectable items: with 3 items, at 0 and direction -1, ((0-1)%3+3)%3 = 2,
    // the last. With Current not in the list, +1 gives the first and -1 the last, which Home and
    // End use after clearing Current.
    int next =
        at < 0 ? (direction > 0 ? 0 : count - 1) : ((at + direction) % count + count) % count;
    SetCurrent(items[static_cast<size_t>(next)]);
}

std::unique_ptr<TMenuView> TMenuView::NewSubView(TMenu* menu) {
    // Just below a bar item, or beside the item of a box, kept inside the owner.
    TRect item = GetItemRect(Current);
    // Under a bar title the box starts one column to the left, so its frame encloses the title;
    // beside a box item it starts one row up, so its first item row lines up with the item.
    TPoint origin = IsBar() ? TPoint{static_cast<int16_t>(Origin.x + item.a.x - 1),
                                     static_cast<int16_t>(Origin.y + item.b.y)}
                            : TPoint{static_cast<int16_t>(Origin.x + item.b.x),
                                     static_cast<int16_t>(Origin.y + item.a.y - 1)};
    TRect limit = Owner != nullptr ? Owner->GetExtent() : GetBounds();
    return std::make_unique<TMenuBox>(TMenuBox::BoundsFor(menu, origin, limit), menu, this);
}

uint16_t TMenuView::Execute() {
    uint16_t result = 0;
    exit_ = Exit::Escape;
    // A Current set beforehand by Track is kept; otherwise the loop starts on Default, stepping
    // off a separator or null.
    if (Current == nullptr) {
        Current = Menu->Default;
        if (!Selectable(Current)) Step(1);
    }
    DrawView();
    bool eventPassedUp = false;  // a box handed an event back: read it before reopening
    for (;;) {
        bool open = false;
        bool choose = false;
        bool leave = false;
        bool pass = false;  // hand the event back to the parent menu and leave
        TEvent event;
        // The highlighted submenu opens without waiting for input. A box clears autoOpen_ after
        // one opening, while the bar keeps it, so when Left or Right passed back from a box moves
        // the bar, the neighbouring submenu opens as well.
        if (!eventPassedUp && autoOpen_ && Current != nullptr && Current->IsSubMenu()) {
            open = true;
            autoOpen_ = IsBar();
        } else {
            eventPassedUp = false;
            GetEvent(event);
            switch (event.What) {
                case evMouseDown:
                    // A press outside a box goes up to its parent to be handled there; the bar has
                    // no parent and closes.
                    if (MouseInView(event.Mouse.Where)) {
                        mouseActive_ = true;
                        if (TMenuItem* item = ItemAt(event.Mouse.Where)) {
                            SetCurrent(item);
                            if (item->IsSubMenu()) open = true;
                        }
                    } else if (ParentMenu != nullptr) {
                        pass = true;
                    } else {
                        leave = true;
                    }
                    break;
                case evMouseMove:
                case evMouseAuto:
                    // Moves with no button pressed count only after a press inside the menus, so a
                    // resting mouse does not take the highlight from the keyboard.
                    if (event.Mouse.Buttons == 0 && !mouseActive_) break;
                    if (MouseInView(event.Mouse.Where)) {
                        mouseActive_ = true;
                        TMenuItem* item = ItemAt(event.Mouse.Where);
                        if (item != nullptr && item != Current) {
                            SetCurrent(item);
                            if (item->IsSubMenu() && event.Mouse.Buttons != 0) open = true;
                        }
                    } else if (mouseActive_ && event.Mouse.Buttons != 0 &&
                               InParentMenus(event.Mouse.Where)) {
                        // The ancestor's loop reads this move next and highlights the item under
                        // it.
                        pass = true;
                    }
                    break;
                case evMouseUp:
                    // A release counts only after a press inside the menus; releasing outside
                    // closes the bar, while a box stays open.
                    if (!mouseActive_) break;
                    if (MouseInView(event.Mouse.Where)) {
                        TMenuItem* item = ItemAt(event.Mouse.Where);
                        if (item != nullptr && !item->IsSubMenu()) {
                            SetCurrent(item);
                            choose = true;
                        }
                    } else if (ParentMenu == nullptr) {
                        leave = true;
                    }
                    break;
                case evKeyDown: {
                    uint16_t key = event.KeyDown.KeyCode;
                    // Alt+letter gives its letter and Alt+Space a fixed character; other keys give
                    // 0.
                    char alt = key == kbAltSpace ? '\xF0' : CharOfAltCode(key);
                    if (key == kbUp || key == kbDown) {
                        // On the bar, Down opens the highlighted submenu and Up does nothing.
                        if (!IsBar())
                            Step(key == kbDown ? 1 : -1);
                        else if (key == kbDown)
                            open = true;
                    } else if (key == kbLeft || key == kbRight) {
                        if (IsBar()) {
                            Step(key == kbRight ? 1 : -1);
                        } else if (key == kbRight && Current != nullptr && Current->IsSubMenu()) {
                            open = true;
                        } else if (ParentMenu != nullptr) {
                            // Boxes hand Left/Right up to the bar, which moves to its neighbour
                            // item; a nested box just closes on Left.
                            pass = ParentMenu->IsBar() || key == kbRight;
                            leave = !pass;
                        }
                    } else if (key == kbHome || key == kbEnd) {
                        Current = nullptr;
                        Step(key == kbHome ? 1 : -1);
                    } else if (key == kbEnter) {
                        if (Current != nullptr && Current->IsSubMenu())
                            open = true;
                        else if (Current != nullptr)
                            choose = true;
                    } else if (key == kbEsc) {
                        leave = true;
                    } else if (alt != 0 && !IsBar()) {
                        // Nested boxes pass it on in turn until it reaches the bar, which matches
                        // it with FindItem.
                        pass = true;  // Alt+letter switches to another submenu of the bar
                    } else if (TMenuItem* item = FindItem(
                                   alt != 0 ? alt : static_cast<char>(event.KeyDown.CharCode()))) {
                        // A submenu item opens, and any other item is chosen if its command is
                        // enabled.
                        SetCurrent(item);
                        if (item->IsSubMenu())
                            open = true;
                        else
                            choose = true;
                    } else if (TMenuItem* keyed = TopMenu()->HotKey(key)) {
                        // An item's key code chooses it even while another menu is open.
                        if (CommandEnabled(keyed->Command)) {
                            // Ends this loop with the command, and each enclosing loop returns the
                            // same answer through its chosen check.
                            result = keyed->Command;
                            exit_ = Exit::Command;
                            return Finish(result);
                        }
                    }
                    break;
                }
                case evCommand:
                case evBroadcast:
                    // Not the menu's (a quit request, a command from the status line): the
                    // menus close and the event goes to the loop outside them.
                    if (ParentMenu != nullptr) {
                        pass = true;
                    } else {
                        // The bar puts the event back itself, so the loop outside the menus gets
                        // it once they close.
                        PutEvent(event);
                        leave = true;
                    }
                    break;
                default:
                    break;
            }
        }

        if (choose) {
            // When the command is disabled, the loop goes on with the item still highlighted.
            if (Current != nullptr && CommandEnabled(Current->Command)) {
                exit_ = Exit::Command;
                return Finish(Current->Command);
            }
            continue;
        }
        if (pass) {
            // The parent loop reads this event first, because eventPassedUp holds back its
            // automatic opening.
            PutEvent(event);
            exit_ = Exit::Passed;
            return Finish(0);
        }
        if (leave) {
            exit_ = Exit::Escape;
            return Finish(0);
        }
        if (open && Current != nullptr && Current->IsSubMenu() && Owner != nullptr) {
            // Set before the box runs, so the bar opens the next submenu by itself if the box
            // passes Left or Right back.
            if (IsBar()) autoOpen_ = true;
            std::unique_ptr<TMenuView> made = NewSubView(Current->SubMenu.get());
            // The box takes over mouse tracking, so a drag that opened it keeps working inside it.
            made->mouseActive_ = mouseActive_;
            auto run = Owner->ExecView(std::move(made));
            uint16_t chosen = run.Command;
            // No returned view counts as Escape.
            Exit how = run.View ? run.View->exit_ : Exit::Escape;
            // Mouse tracking carries back only with a passed event; after Escape or a command it
            // needs a new press.
            mouseActive_ = how == Exit::Passed && run.View->mouseActive_;
            run.View.reset();
            if (chosen != 0) {
                exit_ = Exit::Command;
                return Finish(chosen);
            }
            // Esc in a box goes back to the bar with its item still highlighted.
            if (how == Exit::Escape) autoOpen_ = false;
            eventPassedUp = how == Exit::Passed;
        }
    }
}

uint16_t TMenuView::ItemColor(const TMenuItem& item) {
    if (&item == Current) return GetColor(item.Disabled ? 0x0505 : 0x0604);
    return GetColor(item.Disabled ? 0x0202 : 0x0301);
}

uint16_t TMenuView::Finish(uint16_t command) {
    // Clears the flags of the run; only the bar also drops its highlight and redraws, so it looks
    // closed afterwards.
    autoOpen_ = false;
    mouseActive_ = false;
    if (IsBar()) {
        Current = nullptr;
        DrawView();
    }
    return command;
}

void TMenuView::Track(TMenuItem* start, bool openStart) {
    if (start != nullptr) Current = start;
    autoOpen_ = openStart;
    // The bar tracks in place, not through ExecView: it is the top view meanwhile, so the
    // status line follows its highlighted item.
    TView* savedTop = TheTopView;
    TheTopView = this;
    uint16_t command = Execute();
    TheTopView = savedTop;
    // Posted as a command event rather than handled here, so it reaches the views after tracking
    // ends.
    if (command != 0) {
        TEvent chosen;
        chosen.What = evCommand;
        chosen.Message.Command = command;
        chosen.Message.InfoPtr = nullptr;
        PutEvent(chosen);
    }
}

void TMenuView::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (Menu == nullptr) return;
    switch (event.What) {
        case evMouseDown:
            // A press on the bar starts tracking with that same press.
            PutEvent(event);
            ClearEvent(event);
            Track(nullptr, false);
            break;
        case evKeyDown: {
            uint16_t key = event.KeyDown.KeyCode;
            char alt = key == kbAltSpace ? '\xF0' : CharOfAltCode(key);
            // An Alt+letter on a submenu opens it at once; on any other item, tracking starts with
            // that item highlighted.
            if (TMenuItem* item = alt != 0 ? FindItem(alt) : nullptr) {
                ClearEvent(event);
                Track(item, item->IsSubMenu());
            } else if (TMenuItem* keyed = HotKey(key)) {
                if (CommandEnabled(keyed->Command)) {
                    event.What = evCommand;
                    event.Message.Command = keyed->Command;
                    event.Message.InfoPtr = nullptr;
                    PutEvent(event);
                    ClearEvent(event);
                }
            }
            break;
        }
        case evCommand:
            if (event.Message.Command == cmMenu) {
                ClearEvent(event);
                Track(nullptr, false);
            }
            break;
        case evBroadcast:
            // Redraws only when some Disabled flag actually changed.
            if (event.Message.Command == cmCommandSetChanged && UpdateMenu(Menu)) DrawView();
            break;
        default:
            break;
    }
}
