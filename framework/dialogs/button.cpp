/*
 * TButton draws a titled button with a one-cell shadow and turns a click released over it, its hot
 * key, Space and the dialog's cmDefault broadcast into its command. Press either broadcasts the
 * command to the owner (bfBroadcast) or posts an evCommand whose InfoPtr is the button. The
 * default role passes between buttons by broadcast: a button without bfDefault sends cmGrabDefault
 * when it gains focus and cmReleaseDefault when it loses focus, and the bfDefault button drops its
 * highlight in between. The disabled state follows whether the command is enabled, which is
 * checked at construction and on each cmCommandSetChanged.
 */
#include "framework/dialogs/button.h"

#include <cctype>

#include "framework/platform/key_codes.h"
#include "framework/views/commands.h"
#include "framework/views/draw_buffer.h"
#include "framework/views/group.h"

namespace {

// Normal, default, selected and disabled text; normal, default and selected shortcut; shadow.
const TPalette buttonPalette(std::string_view("\x0A\x0B\x0C\x0D\x0E\x0E\x0E\x0F", 8));

constexpr char kShadowBottom = '\xDF';  // upper half block
constexpr char kShadowRight = '\xDC';   // lower half block

}  // namespace

TButton::TButton(const TRect& bounds, std::string title, uint16_t command, uint8_t flags)
    : TView(bounds),
      Title(std::move(title)),
      Command(command),
      Flags(flags),
      AmDefault((flags & bfDefault) != 0) {
    Options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
    EventMask |= evBroadcast;
    // A button whose command is disabled starts disabled; cmCommandSetChanged keeps this state up
    // to date later.
    if (!CommandEnabled(command)) State |= sfDisabled;
}

const TPalette* TButton::GetPalette() const {
    return &buttonPalette;
}

void TButton::Draw() {
    DrawState(false);
}

void TButton::DrawState(bool down) {
    // Each value pairs a text entry (low byte) with a shortcut entry (high byte) of the palette
    // above; 0x0703 gives selected text with the selected shortcut, and a disabled button uses its
    // text colour for both.
    uint16_t color;
    if (State & sfDisabled)
        color = GetColor(0x0404);
    else if (State & sfSelected)
        color = GetColor(0x0703);
    else if (AmDefault)
        color = GetColor(0x0602);
    else
        color = GetColor(0x0501);
    uint8_t shadow = static_cast<uint8_t>(GetColor(8));
    int width = Size.x - 1;  // the last column holds the shadow
    int shadowRow = Size.y - 1;
    TDrawBuffer b;
    for (int y = 0; y <= shadowRow; ++y) {
        b.MoveChar(0, ' ', shadow, Size.x);
        // Every row is first filled with the shadow colour, then the rows above the last (or the
        // only row of a one-row button) get the body; when pressed, the body moves one cell right
        // and no shadow characters are drawn.
        if (y < shadowRow || Size.y == 1) {
            int start = down ? 1 : 0;
            b.MoveChar(start, ' ', static_cast<uint8_t>(color), width);
            if (!down) b.MoveChar(width, y == 0 ? kShadowRight : ' ', shadow, 1);
            // The title goes on the middle body row: with Size.y 4, body rows 0 to 2 and (3 - 1) /
            // 2 = 1.
            if (y == (shadowRow - 1) / 2 || Size.y == 1) {
                int length = CStrLen(Title);
                // Centring: a width of 10 and a title length of 4 give x = 3; a title wider than
                // the body starts at 1.
                int x = (Flags & bfLeftJust) ? 1 : (width - length) / 2;
                if (x < 1) x = 1;
                b.MoveCStr(start + x, Title, color);
            }
        } else if (!down) {
            b.MoveChar(1, kShadowBottom, shadow, width);
        }
        WriteLine(0, y, Size.x, 1, b);
    }
}

void TButton::MakeDefault(bool enable) {
    // A bfDefault button never broadcasts; it only answers other buttons' grab and release.
    if (Flags & bfDefault) return;
    Message(Owner, evBroadcast, enable ? cmGrabDefault : cmReleaseDefault, this);
    AmDefault = enable;
    DrawView();
}

void TButton::SetState(uint16_t state, bool enable) {
    TView::SetState(state, enable);
    if (state & (sfSelected | sfActive)) DrawView();
    // Gaining focus makes a non-default button the default, and losing focus gives the role back.
    if (state & sfFocused) MakeDefault(enable);
}

void TButton::Press() {
    if (Flags & bfBroadcast) {
        Message(Owner, evBroadcast, Command, this);
        return;
    }
    TEvent event;
    event.What = evCommand;
    event.Message.Command = Command;
    event.Message.InfoPtr = this;
    PutEvent(event);
}

void TButton::HandleEvent(TEvent& event) {
    // Clicks on a disabled button are cleared before the base handler sees them.
    if (event.What == evMouseDown && (State & sfDisabled)) {
        ClearEvent(event);
        return;
    }
    TView::HandleEvent(event);
    switch (event.What) {
        case evMouseDown: {
            // Tracks the mouse: the button shows pressed while the mouse is over it and fires
            // only when released there.
            TRect body = GetExtent();
            // The right column holds the shadow, so the mouse over it does not count as over the
            // button.
            body.b.x--;
            bool down = false;
            // The loop redraws only when the mouse crosses the body's edge, and ends when
            // MouseEvent returns false.
            do {
                bool over = body.Contains(MakeLocal(event.Mouse.Where));
                if (over != down) {
                    down = over;
                    DrawState(down);
                }
            } while (MouseEvent(event, evMouseMove));
            if (down) {
                DrawState(false);
                Press();
            }
            ClearEvent(event);
            break;
        }
        case evKeyDown: {
            if (State & sfDisabled) break;
            char hot = HotKey(Title);
            uint16_t key = event.KeyDown.KeyCode;
            char typed = static_cast<char>(
                std::toupper(static_cast<unsigned char>(event.KeyDown.CharCode())));
            bool byAlt = hot != 0 && key == AltCodeOf(hot);
            // A plain letter counts only during the owner's post-process phase, after the focused
            // view has had the key.
            bool byLetter = hot != 0 && Owner != nullptr &&
                            Owner->CurrentPhase == TGroup::phPostProcess && typed == hot;
            bool bySpace = (State & sfFocused) && event.KeyDown.CharCode() == ' ';
            if (byAlt || byLetter || bySpace) {
                Press();
                ClearEvent(event);
            }
            break;
        }
        case evBroadcast:
            switch (event.Message.Command) {
                case cmDefault:
                    if (AmDefault && !(State & sfDisabled)) {
                        Press();
                        ClearEvent(event);
                    }
                    break;
                case cmGrabDefault:
                case cmReleaseDefault:
                    if (Flags & bfDefault) {
                        // cmGrabDefault from another button removes this one's highlight;
                        // cmReleaseDefault restores it.
                        AmDefault = event.Message.Command == cmReleaseDefault;
                        DrawView();
                    }
                    break;
                case cmCommandSetChanged: {
                    bool disabled = !CommandEnabled(Command);
                    // The button redraws only when its enabled state actually changes.
                    if (disabled != ((State & sfDisabled) != 0)) {
                        SetState(sfDisabled, disabled);
                        DrawView();
                    }
                    break;
                }
                default:
                    break;
            }
            break;
        default:
            break;
    }
}
