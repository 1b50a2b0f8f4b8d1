// Key tables, the prefix-key state machine and the event dispatch of EditorView.
#include "editor/editor_keys.h"

#include "editor/editor_view.h"

namespace {
// A table result whose high byte is 0xFF stands for a prefix, not a command: TranslateKey stores
// its low byte (1 here) in PrefixState, so the next key is looked up in KeyTables[1].
constexpr uint16_t kPrefixQuick = 0xFF01;
constexpr uint16_t kPrefixBlock = 0xFF02;
}  // namespace

// clang-format off
const uint16_t PlainKeyTable[] = {
    37,
    0x0001, cmGoWordLeft,       0x0003, cmGoPageDown,     0x0004, cmGoCharRight,
    0x0005, cmGoLineUp,         0x0006, cmGoWordRight,    0x0007, cmEraseChar,
    0x0008, cmRubOut,           0x000B, kPrefixBlock,      0x000C, cmRepeatSearch,
    0x000D, cmBreakLine,        0x000F, cmToggleAutoIndent, 0x0011, kPrefixQuick,
    0x0012, cmGoPageUp,         0x0013, cmGoCharLeft,     0x0014, cmEraseWord,
    0x0015, cmUndo,             0x0016, cmToggleOverwrite, 0x0018, cmGoLineDown,
    0x0019, cmEraseLine,        0x4B00, cmGoCharLeft,     0x4D00, cmGoCharRight,
    0x7300, cmGoWordLeft,       0x7400, cmGoWordRight,    0x4700, cmGoLineStart,
    0x4F00, cmGoLineEnd,        0x4800, cmGoLineUp,       0x5000, cmGoLineDown,
    0x4900, cmGoPageUp,         0x5100, cmGoPageDown,     0x8400, cmGoTextStart,
    0x7600, cmGoTextEnd,        0x5200, cmToggleOverwrite, 0x5300, cmEraseChar,
    0x0500, cmPaste,            0x0700, cmCut,            0x0400, cmCopy,
    0x0600, cmClear,
};

// Entries after a prefix list only low bytes from 0x41 to 0x5A with a zero high byte, because
// TranslateKey folds control and lowercase codes into that range before it looks a prefixed key
// up.
const uint16_t QuickKeyTable[] = {
    8,
    0x0041, cmReplaceText,      0x0043, cmGoTextEnd,      0x0044, cmGoLineEnd,
    0x0046, cmFindText,         0x0048, cmEraseToLineStart, 0x0052, cmGoTextStart,
    0x0053, cmGoLineStart,      0x0059, cmEraseToLineEnd,
};

const uint16_t BlockKeyTable[] = {
    5,
    0x0042, cmMarkBlock,        0x0043, cmPaste,          0x0048, cmUnmarkBlock,
    0x004B, cmCopy,             0x0059, cmCut,
};
// clang-format on

const uint16_t* const KeyTables[3] = {PlainKeyTable, QuickKeyTable, BlockKeyTable};

// A linear scan in table order, so the first matching entry wins. A pattern with high byte 0
// matches any high byte: 0x0041 matches both 0x0041 and 0x1E41. A pattern with low byte 0 matches
// only keys whose low byte is 0 and whose high byte is equal: 0x4B00 matches 0x4B00 but not
// 0x4B34. The result 0 means no match, so no entry may map to 0.
uint16_t LookupKey(const uint16_t* table, uint16_t keyCode) {
    uint16_t count = table[0];
    for (uint16_t i = 0; i < count; ++i) {
        uint16_t pattern = table[1 + 2 * i];
        if ((pattern & 0xFF) == (keyCode & 0xFF) &&
            ((pattern >> 8) == 0 || (pattern >> 8) == (keyCode >> 8))) {
            return table[2 + 2 * i];
        }
    }
    return 0;
}

// Keys that match become evCommand events. A prefix result clears the event and arms PrefixState.
// A key that matches nothing is left as it came in, so HandleEvent can still type it.
void EditorView::TranslateKey(TEvent& event) {
    if (event.What != evKeyDown) return;
    uint8_t scan = event.KeyDown.KeyCode >> 8;
    // Clearing the low byte leaves only the high byte, so 0x4B34 with shift becomes 0x4B00 and
    // matches a high-byte-only entry instead of falling through to typing.
    if ((event.KeyDown.ShiftState & term::kbShift) != 0 && scan >= 0x47 && scan <= 0x51) {
        // Shift with a keypad key moves (and selects) instead of typing its digit.
        event.KeyDown.KeyCode &= 0xFF00;
    }
    uint16_t key = event.KeyDown.KeyCode;
    // After a prefix, letters are matched the same whether typed with Ctrl, as capitals or in
    // lowercase: 0x01 and 0x61 both become 0x41 (0x01 + 0x40 and 0x61 - 0x20).
    if (PrefixState != 0) {
        uint8_t low = key & 0xFF;
        if (low >= 0x01 && low <= 0x1A) low += 0x40;
        if (low >= 0x61 && low <= 0x7A) low -= 0x20;
        key = static_cast<uint16_t>((key & 0xFF00) | low);
    }
    // A PrefixState outside 0 to 2 falls back to the plain table, so KeyTables is never indexed
    // out of range.
    int16_t table = PrefixState >= 0 && PrefixState <= 2 ? PrefixState : 0;
    key = LookupKey(KeyTables[table], key);
    // The prefix lasts for one key only: it is reset whether or not that key matches, so a prefix
    // followed by an unmatched key is dropped and the key goes on as a plain key.
    PrefixState = 0;
    if (key == 0) return;
    // The low byte of a prefix result (1 or 2) becomes the table index for the next key. The event
    // is cleared so the prefix key itself is neither typed nor passed on.
    if ((key >> 8) == 0xFF) {
        PrefixState = static_cast<int16_t>(key & 0xFF);
        ClearEvent(event);
    } else {
        event.What = evCommand;
        event.Message.Command = key;
        event.Message.InfoPtr = nullptr;
    }
}

// Each movement case computes a target offset from the cursor and hands it to MoveCursorTo, which
// extends the selection or collapses it according to mode. Returning false for any other command
// tells HandleEvent to leave the event unhandled.
bool EditorView::ExecuteCommand(uint16_t command, uint16_t mode) {
    uint16_t cursor = CursorOfs;
    switch (command) {
        case cmCut:
            CutToClipboard();
            break;
        case cmCopy:
            CopyToClipboard();
            break;
        case cmPaste:
            PasteFromClipboard();
            break;
        case cmUndo:
            UndoLast();
            break;
        case cmClear:
            DeleteSelection();
            break;
        case cmGoCharLeft:
            MoveCursorTo(PrevCharOf(cursor), mode);
            break;
        case cmGoCharRight:
            MoveCursorTo(NextCharOf(cursor), mode);
            break;
        case cmGoWordLeft:
            MoveCursorTo(PrevWordOf(cursor), mode);
            break;
        case cmGoWordRight:
            MoveCursorTo(NextWordOf(cursor), mode);
            break;
        case cmGoLineStart:
            MoveCursorTo(LineStartOf(cursor), mode);
            break;
        case cmGoLineEnd:
            MoveCursorTo(LineEndOf(cursor), mode);
            break;
        case cmGoLineUp:
            MoveCursorTo(MoveLines(cursor, -1), mode);
            break;
        case cmGoLineDown:
            MoveCursorTo(MoveLines(cursor, 1), mode);
            break;
        case cmGoPageUp:
            // A page moves one line fewer than the view's height.
            MoveCursorTo(MoveLines(cursor, -(Size.y - 1)), mode);
            break;
        case cmGoPageDown:
            MoveCursorTo(MoveLines(cursor, Size.y - 1), mode);
            break;
        case cmGoTextStart:
            MoveCursorTo(0, mode);
            break;
        case cmGoTextEnd:
            MoveCursorTo(TextLen, mode);
            break;
        case cmBreakLine:
            BreakLine();
            break;
        // With selectionFirst true, an existing selection is deleted instead of the character
        // before the cursor.
        case cmRubOut:
            DeleteSpan(PrevCharOf(cursor), cursor, true);
            break;
        case cmEraseChar:
            DeleteSpan(cursor, NextCharOf(cursor), true);
            break;
        // The word, line-start and line-end erasures pass false, so they delete their span even
        // when text is selected.
        case cmEraseWord:
            DeleteSpan(cursor, NextWordOf(cursor), false);
            break;
        case cmEraseToLineStart:
            DeleteSpan(LineStartOf(cursor), cursor, false);
            break;
        case cmEraseToLineEnd:
            DeleteSpan(cursor, LineEndOf(cursor), false);
            break;
        // The span runs from the line's start to NextLineOf(cursor), so the line's own break goes
        // with it.
        case cmEraseLine:
            DeleteSpan(LineStartOf(cursor), NextLineOf(cursor), false);
            break;
        case cmToggleOverwrite:
            ToggleOverwrite();
            break;
        case cmMarkBlock:
            BeginSelecting();
            break;
        case cmUnmarkBlock:
            ClearSelection();
            break;
        case cmToggleAutoIndent:
            AutoIndentOn = !AutoIndentOn;
            break;
        default:
            return false;
    }
    return true;
}

void EditorView::HandleEvent(TEvent& event) {
    // The base handler runs first, so events it clears reach the cases below as no event.
    TView::HandleEvent(event);
    // The shift state travels with key and mouse events; it is read before a key becomes a
    // command. Commands from menus and the status line carry none.
    uint8_t shift = 0;
    if (event.What == evKeyDown) shift = event.KeyDown.ShiftState;
    // evMouse is a mask over several mouse events, so this is a bit test rather than an equality.
    if (event.What & evMouse) shift = event.Mouse.ShiftState;
    TranslateKey(event);
    // This is read before any command moves the cursor: a cursor that was off-screen makes the
    // view centre on its new place.
    bool centre = !IsCursorVisible();
    // An open block selection or a held shift makes every movement extend the selection instead of
    // collapsing it.
    uint16_t mode = BlockMode || (shift & term::kbShift) != 0 ? selExtend : 0;
    switch (event.What) {
        case evMouseDown:
            MouseSelect(event, mode);
            ClearEvent(event);
            break;
        case evMouseWheel: {
            // The view moves, not the cursor, as with the scroll bars.
            const TPoint d = WheelDelta(event.Mouse);
            BeginUpdate();
            ScrollViewTo(ScrollPos.x + d.x, ScrollPos.y + d.y);
            EndUpdate();
            ClearEvent(event);
            break;
        }
        case evPaste:
            PrefixState = 0;  // a paste ends a Ctrl+K or Ctrl+Q prefix, as any key would
            InsertPaste(event.Paste.View(), centre);
            ClearEvent(event);
            break;
        case evKeyDown: {
            uint8_t ch = event.KeyDown.CharCode();
            // Only a tab and printable codes are typed. Other control characters stay uncleared
            // for other views, since any that the tables know were already turned into commands.
            if (ch == '\t' || ch >= 32) {
                InsertChar(ch, centre);
                ClearEvent(event);
            }
            break;
        }
        case evCommand: {
            uint16_t command = event.Message.Command;
            // The search commands run outside the batching: they ask questions and show each
            // match while they run.
            if (command == cmFindText || command == cmReplaceText || command == cmRepeatSearch) {
                ClearEvent(event);
                if (command == cmFindText) {
                    PromptFind();
                } else if (command == cmReplaceText) {
                    PromptReplace();
                } else {
                    RunSearchReplace();
                }
                break;
            }
            // The batch covers the command and the scroll, so the screen is redrawn once, after
            // both.
            BeginUpdate();
            if (ExecuteCommand(command, mode)) {
                ScrollToCursor(centre);
                ClearEvent(event);
            }
            EndUpdate();
            break;
        }
        case evBroadcast:
            // The null check stops a broadcast with a null InfoPtr from matching a view that has
            // no horizontal or vertical bar.
            if (event.Message.Command == cmScrollBarChanged &&
                (event.Message.InfoPtr == HorzBar || event.Message.InfoPtr == VertBar) &&
                event.Message.InfoPtr != nullptr) {
                SyncScrollBar(static_cast<TScrollBar*>(event.Message.InfoPtr));
                ClearEvent(event);
            }
            break;
        default:
            break;
    }
}
