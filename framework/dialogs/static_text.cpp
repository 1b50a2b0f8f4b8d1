/*
 * Draws fixed dialog text and captions. TStaticText lays its text out again on every Draw with
 * LayoutText and clears each row before writing it. TLabel draws a single line with its shortcut
 * highlighted and passes clicks and hot keys to its Link. TLabel also follows focus broadcasts to
 * switch between its normal and lit colours.
 */
#include "framework/dialogs/static_text.h"

#include <cctype>

#include "framework/dialogs/text_layout.h"
#include "framework/platform/key_codes.h"
#include "framework/views/commands.h"
#include "framework/views/draw_buffer.h"
#include "framework/views/group.h"

namespace {

const TPalette staticTextPalette(std::string_view("\x06", 1));
// Normal, selected, normal shortcut, selected shortcut.
const TPalette labelPalette(std::string_view("\x07\x08\x09\x09", 4));

}  // namespace

TStaticText::TStaticText(const TRect& bounds, std::string text)
    : TView(bounds), Text(std::move(text)) {}

const TPalette* TStaticText::GetPalette() const {
    return &staticTextPalette;
}

void TStaticText::Draw() {
    uint8_t color = static_cast<uint8_t>(GetColor(1));
    // Uses the virtual GetText, so text computed by descendants is laid out the same way; rows
    // past the last line stay blank.
    std::vector<TTextLine> lines = LayoutText(GetText(), Size.x, Size.y);
    TDrawBuffer b;
    for (int y = 0; y < Size.y; ++y) {
        b.MoveChar(0, ' ', color, Size.x);
        if (y < static_cast<int>(lines.size())) {
            const TTextLine& line = lines[static_cast<size_t>(y)];
            b.MoveStr(line.Indent, line.Text, color);
        }
        WriteLine(0, y, Size.x, 1, b);
    }
}

TLabel::TLabel(const TRect& bounds, std::string text, TView* link)
    : TStaticText(bounds, std::move(text)), Link(link) {
    Options |= ofPreProcess | ofPostProcess;
    EventMask |= evBroadcast;
}

const TPalette* TLabel::GetPalette() const {
    return &labelPalette;
}

void TLabel::Draw() {
    // The low byte is the colour for ordinary text and the high byte the colour for the shortcut;
    // Light picks entries 2 and 4 instead of 1 and 3.
    uint16_t color = Light ? GetColor(0x0402) : GetColor(0x0301);
    TDrawBuffer b;
    b.MoveChar(0, ' ', static_cast<uint8_t>(color), Size.x);
    b.MoveCStr(1, Text, color);
    WriteLine(0, 0, Size.x, 1, b);
}

void TLabel::FocusLink(TEvent& event) {
    // Only a selectable, enabled link takes the focus, but the event is cleared in every case.
    if (Link != nullptr && (Link->Options & ofSelectable) && !(Link->State & sfDisabled)) {
        Link->Focus();
    }
    ClearEvent(event);
}

void TLabel::HandleEvent(TEvent& event) {
    TStaticText::HandleEvent(event);
    if (event.What == evMouseDown) {
        FocusLink(event);
    } else if (event.What == evKeyDown) {
        char hot = HotKey(Text);
        if (hot == 0) return;
        char typed =
            static_cast<char>(std::toupper(static_cast<unsigned char>(event.KeyDown.CharCode())));
        // Alt+letter works in any phase. The plain letter works only in the owner's post-process
        // phase, after the focused view has had its turn.
        if (event.KeyDown.KeyCode == AltCodeOf(hot) ||
            (Owner != nullptr && Owner->CurrentPhase == TGroup::phPostProcess && typed == hot)) {
            FocusLink(event);
        }
    } else if (event.What == evBroadcast && Link != nullptr &&
               (event.Message.Command == cmReceivedFocus ||
                event.Message.Command == cmReleasedFocus)) {
        bool light = (Link->State & sfFocused) != 0;
        // Redraws only when the lit state changes.
        if (light != Light) {
            Light = light;
            DrawView();
        }
    }
}
