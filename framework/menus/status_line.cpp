#include "framework/menus/status_line.h"

#include "framework/views/commands.h"
#include "framework/views/draw_buffer.h"
#include "framework/views/group.h"

namespace {

// Same layout as the menus: normal, disabled, shortcut, selected, selected disabled,
// shortcut selected.
const TPalette statusPalette(std::string_view("\x02\x03\x04\x05\x06\x07", 6));

// The separator between the items and the hint.
constexpr char kSeparator = '\xB3';

}  // namespace

TStatusLine::TStatusLine(const TRect& bounds, std::unique_ptr<TStatusDef> defs)
    : TStatusLineBase(bounds), Defs(std::move(defs)) {
    Options |= ofPreProcess;
    EventMask |= evBroadcast;
    GrowMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
    FindItems();
}

const TPalette* TStatusLine::GetPalette() const {
    return &statusPalette;
}

std::string TStatusLine::Hint(uint16_t) {
    return std::string();
}

void TStatusLine::FindItems() {
    Items = nullptr;
    for (TStatusDef* def = Defs.get(); def != nullptr; def = def->Next.get()) {
        if (helpCtx_ >= def->Min && helpCtx_ <= def->Max) {
            Items = def->Items.get();
            return;
        }
    }
}

void TStatusLine::Update() {
    TView* top = TopView();
    uint16_t context = top != nullptr ? top->GetHelpCtx() : hcNoContext;
    if (!known_ || context != helpCtx_) {
        known_ = true;
        helpCtx_ = context;
        FindItems();
        DrawView();
    }
}

TStatusItem* TStatusLine::ItemAt(TPoint local) {
    if (local.y != 0) return nullptr;
    int x = 0;
    for (TStatusItem* item = Items; item != nullptr; item = item->Next.get()) {
        if (item->Text.empty()) continue;
        int next = x + CStrLen(item->Text) + 2;
        if (local.x >= x && local.x < next) return item;
        x = next;
    }
    return nullptr;
}

void TStatusLine::Draw() {
    uint16_t normal = GetColor(0x0301);
    uint16_t disabled = GetColor(0x0202);
    TDrawBuffer b;
    b.MoveChar(0, ' ', static_cast<uint8_t>(normal), Size.x);
    int x = 0;
    for (TStatusItem* item = Items; item != nullptr; item = item->Next.get()) {
        if (item->Text.empty()) continue;
        int width = CStrLen(item->Text);
        if (x + width + 2 > Size.x) break;
        uint16_t color = CommandEnabled(item->Command) ? normal : disabled;
        b.MoveChar(x, ' ', static_cast<uint8_t>(color), 1);
        b.MoveCStr(x + 1, item->Text, color);
        b.MoveChar(x + width + 1, ' ', static_cast<uint8_t>(color), 1);
        x += width + 2;
    }
    std::string hint = Hint(helpCtx_);
    if (!hint.empty() && x + 2 < Size.x) {
        b.MoveChar(x, kSeparator, static_cast<uint8_t>(normal), 1);
        b.MoveStr(x + 2, hint.substr(0, static_cast<size_t>(Size.x - x - 2)),
                  static_cast<uint8_t>(normal));
    }
    WriteLine(0, 0, Size.x, 1, b);
}

void TStatusLine::HandleEvent(TEvent& event) {
    TStatusLineBase::HandleEvent(event);
    // Keys typed ahead arrive before the next idle turn: match them against the items of the
    // context in force now.
    if (event.What & (evKeyDown | evMouseDown)) Update();
    switch (event.What) {
        case evMouseDown: {
            // Only a press of the left button alone picks an item (the buttons are swapped
            // already when the mouse is reversed). The status line sees presses straight from
            // the program's event fetch, before any filter of the application, so it keeps the
            // rule itself.
            if (event.Mouse.Buttons != term::mbLeftButton) {
                ClearEvent(event);
                break;
            }
            // The item under the mouse when the button is released issues its command.
            TStatusItem* item = nullptr;
            do {
                item = ItemAt(MakeLocal(event.Mouse.Where));
            } while (MouseEvent(event, evMouseMove));
            ClearEvent(event);
            if (item != nullptr && CommandEnabled(item->Command)) {
                TEvent command;
                command.What = evCommand;
                command.Message.Command = item->Command;
                command.Message.InfoPtr = nullptr;
                PutEvent(command);
            }
            break;
        }
        case evKeyDown:
            for (TStatusItem* item = Items; item != nullptr; item = item->Next.get()) {
                if (item->KeyCode == event.KeyDown.KeyCode && CommandEnabled(item->Command)) {
                    event.What = evCommand;
                    event.Message.Command = item->Command;
                    event.Message.InfoPtr = nullptr;
                    return;
                }
            }
            break;
        case evBroadcast:
            if (event.Message.Command == cmCommandSetChanged) DrawView();
            break;
        default:
            break;
    }
}
