/*
 * Builds color group and item lists, and the dialog that edits a copy of a palette through them.
 * ColorItem and ColorGroup chain owned nodes through Next, and the *ColorItems helpers prepend
 * named items that point at palette indexes. In the dialog, focusing a group broadcasts
 * cmNewColorItem, and the item list reloads from it. Focusing an item broadcasts cmSaveColorIndex,
 * which the group remembers, and then cmNewColorIndex, which points the sample TColorDisplay at
 * that Pal byte. The display then broadcasts cmColorSet so both selectors show its colors, and
 * selector changes return as cmColor*Changed broadcasts that the display writes into Pal. Small
 * numbers travel in InfoPtr as integers cast to pointers.
 */
#include "framework/dialogs/color_dialog.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "framework/dialogs/button.h"
#include "framework/dialogs/dialog_consts.h"
#include "framework/dialogs/static_text.h"
#include "framework/platform/key_codes.h"
#include "framework/streams/color_indexes.h"
#include "framework/views/commands.h"
#include "framework/views/draw_buffer.h"
#include "framework/views/scroll_bar.h"
#include "framework/views/window.h"

namespace {

constexpr char kBlock = '\xDB';
constexpr char kMark = '\x08';

void* AsInfo(uintptr_t value) {
    return reinterpret_cast<void*>(value);
}
// Only the low 8 bits come back, so the value round-trips intact only when it fits in a byte.
uint8_t FromInfo(const void* info) {
    return static_cast<uint8_t>(reinterpret_cast<uintptr_t>(info));
}

}  // namespace

// Each builder takes the rest of the list and returns a new head, so nested calls read front to
// back in list order.
std::unique_ptr<TColorItem> ColorItem(std::string name, uint8_t index,
                                      std::unique_ptr<TColorItem> next) {
    auto item = std::make_unique<TColorItem>();
    item->Name = std::move(name);
    item->Index = index;
    item->Next = std::move(next);
    return item;
}

std::unique_ptr<TColorGroup> ColorGroup(std::string name, std::unique_ptr<TColorItem> items,
                                        std::unique_ptr<TColorGroup> next) {
    auto group = std::make_unique<TColorGroup>();
    group->Name = std::move(name);
    group->Items = std::move(items);
    group->Next = std::move(next);
    return group;
}

std::unique_ptr<TColorItem> AppendItems(std::unique_ptr<TColorItem> list,
                                        std::unique_ptr<TColorItem> tail) {
    // An empty list returns tail itself. Otherwise tail is hung on the last node, and the original
    // head is returned.
    if (list == nullptr) return tail;
    TColorItem* last = list.get();
    while (last->Next != nullptr) last = last->Next.get();
    last->Next = std::move(tail);
    return list;
}

std::unique_ptr<TColorItem> DesktopColorItems(std::unique_ptr<TColorItem> next) {
    return ColorItem("Color", 1, std::move(next));
}

std::unique_ptr<TColorItem> MenuColorItems(std::unique_ptr<TColorItem> next) {
    return ColorItem(
        "Normal", 2,
        ColorItem(
            "Disabled", 3,
            ColorItem("Shortcut", 4,
                      ColorItem("Selected", 5,
                                ColorItem("Selected disabled", 6,
                                          ColorItem("Shortcut selected", 7, std::move(next)))))));
}

// Item i gets index offset + 1 + i. With the grey dialog, "Frame/background" is 33 and
// "Information pane", the 29th name, is 61; the blue dialog starts at 65.
std::unique_ptr<TColorItem> DialogColorItems(int16_t palette, std::unique_ptr<TColorItem> next) {
    static const char* const names[] = {
        "Frame/background", "Frame icons",    "Scroll bar page",  "Scroll bar icons",
        "Static text",      "Label normal",   "Label selected",   "Label shortcut",
        "Button normal",    "Button default", "Button selected",  "Button disabled",
        "Button shortcut",  "Button shadow",  "Cluster normal",   "Cluster selected",
        "Cluster shortcut", "Input normal",   "Input selected",   "Input arrow",
        "History button",   "History sides",  "History bar page", "History bar icons",
        "List normal",      "List focused",   "List selected",    "List divider",
        "Information pane"};
    // The grey dialog's entries start at 33; the blue and cyan ones follow in blocks of 32.
    int offset = palette == dpBlueDialog ? 64 : palette == dpCyanDialog ? 96 : 32;
    std::unique_ptr<TColorItem> list = std::move(next);
    // Building from the last name while prepending keeps the list in the array's order.
    for (int i = static_cast<int>(std::size(names)) - 1; i >= 0; --i) {
        list = ColorItem(names[i], static_cast<uint8_t>(offset + 1 + i), std::move(list));
    }
    return list;
}

std::unique_ptr<TColorItem> WindowColorItems(int16_t palette, std::unique_ptr<TColorItem> next) {
    static const char* const names[] = {"Frame passive",   "Frame active",     "Frame icons",
                                        "Scroll bar page", "Scroll bar icons", "Normal text"};
    // Unlike dialog items there is no +1: for the default window "Frame passive" is 8 and "Normal
    // text" is 13, and cyan starts at 16.
    int offset = palette == wpCyanWindow ? 16 : palette == wpGrayWindow ? 24 : 8;
    std::unique_ptr<TColorItem> list = std::move(next);
    for (int i = static_cast<int>(std::size(names)) - 1; i >= 0; --i) {
        list = ColorItem(names[i], static_cast<uint8_t>(offset + i), std::move(list));
    }
    return list;
}

// ---- Selectors and the sample ----

TColorSelector::TColorSelector(const TRect& bounds, Kind kind) : TView(bounds), SelType(kind) {
    Options |= ofSelectable | ofFirstClick | ofFramed;
    // Broadcasts must reach the selector so cmColorSet can move its mark.
    EventMask |= evBroadcast;
    ShowCursor();
}

void TColorSelector::Draw() {
    // Only the background half of palette entry 6 is kept. Each block is drawn on that background,
    // in its own color as the foreground.
    uint8_t background = static_cast<uint8_t>(GetColor(6) & 0xF0);
    TDrawBuffer b;
    for (int row = 0; row < Size.y; ++row) {
        b.MoveChar(0, ' ', background, Size.x);
        for (int col = 0; col < 4; ++col) {
            // Four colors per row, three cells each. Color 6 is drawn on row 1 at cells 6 to 8,
            // with its mark at cell 7.
            int color = row * 4 + col;
            if (color >= Count()) break;
            b.MoveChar(col * 3, kBlock, static_cast<uint8_t>(background | color), 3);
            if (color == Color) {
                b.PutChar(col * 3 + 1, kMark);
                if (color == 0) b.PutAttribute(col * 3 + 1, 0x70);
            }
        }
        WriteLine(0, static_cast<int16_t>(row), Size.x, 1, b);
    }
    // The cursor sits on the mark's cell of the current color.
    SetCursor(static_cast<int16_t>((Color % 4) * 3 + 1), static_cast<int16_t>(Color / 4));
}

void TColorSelector::ColorChanged() {
    uint16_t command =
        SelType == Kind::Foreground ? cmColorForegroundChanged : cmColorBackgroundChanged;
    Message(Owner, evBroadcast, command, AsInfo(Color));
}

void TColorSelector::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    int count = Count();
    switch (event.What) {
        // Dragging updates the mark live, and leaving the view restores the color from before the
        // press. A point past the fourth column or beyond Count keeps the current color. Owners
        // are told only once, at release.
        case evMouseDown: {
            uint8_t old = Color;
            do {
                if (MouseInView(event.Mouse.Where)) {
                    TPoint p = MakeLocal(event.Mouse.Where);
                    int color = p.y * 4 + p.x / 3;
                    if (p.x / 3 < 4 && color < count) Color = static_cast<uint8_t>(color);
                } else {
                    Color = old;
                }
                DrawView();
            } while (MouseEvent(event, evMouseMove));
            ColorChanged();
            ClearEvent(event);
            break;
        }
        case evKeyDown: {
            int color = Color;
            switch (event.KeyDown.KeyCode) {
                case kbLeft:
                    // Both axes wrap modulo Count. With Count 16, Left from 0 gives 15, Up from 2
                    // gives 14, and Down from 14 gives 2.
                    color = (color + count - 1) % count;
                    break;
                case kbRight:
                    color = (color + 1) % count;
                    break;
                case kbUp:
                    color = (color + count - 4) % count;
                    break;
                case kbDown:
                    color = (color + 4) % count;
                    break;
                default:
                    // Other keys return unconsumed, so the dialog still sees them.
                    return;
            }
            Color = static_cast<uint8_t>(color);
            DrawView();
            ColorChanged();
            ClearEvent(event);
            break;
        }
        case evBroadcast:
            if (event.Message.Command == cmColorSet) {
                uint8_t attr = FromInfo(event.Message.InfoPtr);
                // The background selector reads bits 4 to 6 (0 to 7), and the foreground selector
                // reads bits 0 to 3.
                Color = SelType == Kind::Background ? static_cast<uint8_t>((attr >> 4) & 0x07)
                                                    : static_cast<uint8_t>(attr & 0x0F);
                DrawView();
            }
            break;
        default:
            break;
    }
}

TColorDisplay::TColorDisplay(const TRect& bounds, std::string text)
    : TView(bounds), Text(std::move(text)) {
    EventMask |= evBroadcast;
}

void TColorDisplay::Draw() {
    // Without a palette entry, the sample uses this view's own color 6.
    uint8_t attr = Color != nullptr ? *Color : static_cast<uint8_t>(GetColor(6));
    TDrawBuffer b;
    // Repeats Text across the width and cuts the last copy short. With width 14 and "Text ",
    // copies start at 0, 5 and 10, and the last one shows 4 characters.
    for (int x = 0; x < Size.x; x += static_cast<int>(Text.size())) {
        b.MoveStr(x, std::string_view(Text).substr(0, static_cast<size_t>(Size.x - x)), attr);
    }
    for (int y = 0; y < Size.y; ++y) WriteLine(0, static_cast<int16_t>(y), Size.x, 1, b);
}

void TColorDisplay::SetColor(uint8_t* color) {
    // The pointer addresses a byte in the dialog's Pal, so edits below change the palette copy
    // directly. Broadcasting cmColorSet makes both selectors show this entry.
    Color = color;
    if (Color != nullptr) Message(Owner, evBroadcast, cmColorSet, AsInfo(*Color));
    DrawView();
}

void TColorDisplay::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (event.What != evBroadcast || Color == nullptr) return;
    uint8_t value = FromInfo(event.Message.InfoPtr);
    // Each change replaces one half of the byte and leaves the other. For example, 0x1E with
    // background 4 becomes 0x0E | 0x40 = 0x4E, and the foreground update keeps the top nibble.
    if (event.Message.Command == cmColorBackgroundChanged) {
        // The bright-background bit stays as it was.
        *Color = static_cast<uint8_t>((*Color & 0x8F) | ((value & 0x07) << 4));
        DrawView();
    } else if (event.Message.Command == cmColorForegroundChanged) {
        *Color = static_cast<uint8_t>((*Color & 0xF0) | (value & 0x0F));
        DrawView();
    }
}

// ---- Lists ----

TColorGroupList::TColorGroupList(const TRect& bounds, TScrollBar* scrollBar, TColorGroup* groups)
    : TListViewer(bounds, 1, nullptr, scrollBar), Groups(groups) {
    int count = 0;
    for (TColorGroup* g = Groups; g != nullptr; g = g->Next.get()) ++count;
    // The range is the number of groups in the chain, which can be 0 for a null list.
    SetRange(count);
}

// Returns nullptr for an item past the end of the chain.
TColorGroup* TColorGroupList::Group(int item) const {
    TColorGroup* g = Groups;
    for (int i = 0; g != nullptr && i < item; ++i) g = g->Next.get();
    return g;
}

std::string TColorGroupList::GetText(int item, int maxLen) {
    TColorGroup* g = Group(item);
    return g != nullptr ? g->Name.substr(0, static_cast<size_t>(maxLen)) : std::string();
}

void TColorGroupList::FocusItem(int item) {
    TListViewer::FocusItem(item);
    // Sends the group itself, which TColorItemList uses to reload its items.
    if (TColorGroup* g = Group(item)) Message(Owner, evBroadcast, cmNewColorItem, g);
}

TColorItemList::TColorItemList(const TRect& bounds, TScrollBar* scrollBar, TColorItem* items)
    : TListViewer(bounds, 1, nullptr, scrollBar), Items(items) {
    EventMask |= evBroadcast;
    int count = 0;
    for (TColorItem* i = Items; i != nullptr; i = i->Next.get()) ++count;
    SetRange(count);
}

std::string TColorItemList::GetText(int item, int maxLen) {
    TColorItem* it = Items;
    for (int i = 0; it != nullptr && i < item; ++i) it = it->Next.get();
    return it != nullptr ? it->Name.substr(0, static_cast<size_t>(maxLen)) : std::string();
}

void TColorItemList::FocusItem(int item) {
    TListViewer::FocusItem(item);
    // The position is saved on the current group before the sample moves, so returning to the
    // group later restores this item.
    Message(Owner, evBroadcast, cmSaveColorIndex, AsInfo(static_cast<uintptr_t>(item)));
    TColorItem* it = Items;
    for (int i = 0; it != nullptr && i < item; ++i) it = it->Next.get();
    if (it != nullptr) Message(Owner, evBroadcast, cmNewColorIndex, AsInfo(it->Index));
}

void TColorItemList::HandleEvent(TEvent& event) {
    TListViewer::HandleEvent(event);
    // Switching groups resets the scroll position and then focuses the group's remembered item,
    // clamped to the list: a remembered 9 in a 6-item group focuses item 5.
    if (event.What == evBroadcast && event.Message.Command == cmNewColorItem) {
        auto* group = static_cast<TColorGroup*>(event.Message.InfoPtr);
        Items = group->Items.get();
        int count = 0;
        for (TColorItem* i = Items; i != nullptr; i = i->Next.get()) ++count;
        TopItem = 0;
        Focused = 0;
        SetRange(count);
        if (count > 0) FocusItem(std::min<int>(group->Index, count - 1));
        DrawView();
    }
}

// ---- The dialog ----

TColorDialog::TColorDialog(const uint8_t* palette, std::unique_ptr<TColorGroup> groups)
    : TDialog(TRect(0, 0, 61, 18), "Colors"), Groups(std::move(groups)) {
    Options |= ofCentered;
    // The palette's first byte is its length and the entries follow. Pal keeps only the entries,
    // so palette index i is Pal[i - 1].
    if (palette != nullptr) Pal.assign(palette + 1, palette + 1 + palette[0]);

    TScrollBar* bar = Make<TScrollBar>(TRect(18, 3, 19, 14));
    GroupList = Make<TColorGroupList>(TRect(3, 3, 18, 14), bar, Groups.get());
    Make<TLabel>(TRect(2, 2, 8, 3), "~G~roup", GroupList);

    bar = Make<TScrollBar>(TRect(41, 3, 42, 14));
    ItemList = Make<TColorItemList>(TRect(21, 3, 41, 14), bar,
                                    Groups != nullptr ? Groups->Items.get() : nullptr);
    Make<TLabel>(TRect(20, 2, 25, 3), "~I~tem", ItemList);

    ForSel = Make<TColorSelector>(TRect(45, 3, 57, 7), TColorSelector::Kind::Foreground);
    Make<TLabel>(TRect(45, 2, 57, 3), "~F~oreground", ForSel);
    BakSel = Make<TColorSelector>(TRect(45, 9, 57, 11), TColorSelector::Kind::Background);
    Make<TLabel>(TRect(45, 8, 57, 9), "~B~ackground", BakSel);

    Display = Make<TColorDisplay>(TRect(44, 12, 58, 14), "Text ");

    Make<TButton>(TRect(36, 15, 46, 17), "O~K~", cmOK, bfDefault);
    Make<TButton>(TRect(48, 15, 58, 17), "Cancel", cmCancel, bfNormal);
    SelectNext(false);

    // Remembered positions are restored before the group is focused. That focus reloads the items,
    // focuses one, and points the sample.
    SetIndexes();
    GroupList->FocusItem(GroupIndex);
}

uint8_t* TColorDialog::Entry(uint8_t index) {
    // Index 0, or one beyond Pal, has no entry, and the sample then falls back to its own color.
    if (index == 0 || index > Pal.size()) return nullptr;
    return &Pal[index - 1u];
}

void TColorDialog::HandleEvent(TEvent& event) {
    // The sample follows the item's palette entry; the selectors follow the sample.
    if (event.What == evBroadcast && event.Message.Command == cmNewColorIndex) {
        // Handled before the dialog passes the event on, so the sample already points at the new
        // entry, and has told the selectors, when other views see the broadcast.
        Display->SetColor(Entry(FromInfo(event.Message.InfoPtr)));
    }
    TDialog::HandleEvent(event);
    if (event.What != evBroadcast) return;
    if (event.Message.Command == cmNewColorItem) {
        // The focused group is remembered so GetIndexes can record it.
        GroupIndex = static_cast<uint8_t>(GroupList->Focused);
    } else if (event.Message.Command == cmSaveColorIndex) {
        if (TColorGroup* g = GroupList->Group(GroupList->Focused)) {
            // The item position from TColorItemList::FocusItem is stored on the group now focused.
            g->Index = FromInfo(event.Message.InfoPtr);
        }
    }
}

void TColorDialog::GetData(std::span<std::byte> rec) {
    if (rec.size() < DataSize()) return;
    // Saves the group and item positions along with the palette. The palette is written back in
    // the layout the constructor reads: a length byte, then the entries.
    GetIndexes();
    auto* bytes = reinterpret_cast<uint8_t*>(rec.data());
    bytes[0] = static_cast<uint8_t>(Pal.size());
    std::memcpy(bytes + 1, Pal.data(), Pal.size());
}

void TColorDialog::SetData(std::span<const std::byte> rec) {
    if (rec.size() < DataSize()) return;
    const auto* bytes = reinterpret_cast<const uint8_t*>(rec.data());
    Pal.assign(bytes + 1, bytes + 1 + bytes[0]);
    // The sample pointed into the old copy.
    ItemList->FocusItem(ItemList->Focused);
    GroupList->Select();
}

void TColorDialog::GetIndexes() {
    TColorIndexes indexes;
    indexes.GroupIndex = GroupIndex;
    // One position per group, in chain order, which SetIndexes reads back by the same walk.
    for (TColorGroup* g = Groups.get(); g != nullptr; g = g->Next.get()) {
        indexes.ColorIndex.push_back(g->Index);
    }
    ColorIndexes = std::move(indexes);
}

void TColorDialog::SetIndexes() {
    if (!ColorIndexes.has_value()) return;
    size_t count = 0;
    for (TColorGroup* g = Groups.get(); g != nullptr; g = g->Next.get()) ++count;
    // A selection remembered for another set of groups does not apply.
    if (ColorIndexes->ColorIndex.size() != count) return;
    size_t i = 0;
    for (TColorGroup* g = Groups.get(); g != nullptr; g = g->Next.get()) {
        g->Index = ColorIndexes->ColorIndex[i++];
    }
    // The remembered group is clamped to the last group: 7 with 3 groups gives 2.
    GroupIndex = count > 0
                     ? std::min<uint8_t>(ColorIndexes->GroupIndex, static_cast<uint8_t>(count - 1))
                     : 0;
}
