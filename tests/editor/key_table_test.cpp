// Key tables and the prefix-key state machine: key codes in, commands (or nothing) out.
#include <gtest/gtest.h>

#include "editor/editor_keys.h"
#include "framework/platform/key_codes.h"
#include "tests/editor/editor_test_util.h"

namespace {

struct KeyResult {
    uint16_t what;
    uint16_t command;  // for command events
    uint16_t keyCode;  // for key events
};

// Sends one key-down event through TranslateKey and reduces what comes back to a KeyResult. A
// swallowed key, such as a prefix key waiting for its second key, comes back with its event kind
// and both codes zero.
KeyResult Translate(EditorView& e, uint16_t keyCode, uint8_t shift = 0) {
    TEvent event{};
    event.What = evKeyDown;
    event.KeyDown.KeyCode = keyCode;
    event.KeyDown.ShiftState = shift;
    e.TranslateKey(event);
    if (event.What == evCommand) return {evCommand, event.Message.Command, 0};
    if (event.What == evKeyDown) return {evKeyDown, 0, event.KeyDown.KeyCode};
    return {event.What, 0, 0};
}

}  // namespace

// Each key listed here must become its command on its own, with no prefix pending. A failure
// prints the key code in hex so the failing case can be told apart.
TEST(EditorKeys, SingleKeys) {
    auto e = editor_test::MakeEditor("");
    struct Case {
        uint16_t key;
        uint16_t command;
    };
    for (Case c : {
             Case{kbCtrlA, cmGoWordLeft},      Case{kbCtrlC, cmGoPageDown},
             Case{kbCtrlD, cmGoCharRight},     Case{kbCtrlE, cmGoLineUp},
             Case{kbCtrlF, cmGoWordRight},     Case{kbCtrlG, cmEraseChar},
             Case{kbCtrlH, cmRubOut},          Case{kbBack, cmRubOut},
             Case{kbCtrlL, cmRepeatSearch},    Case{kbCtrlM, cmBreakLine},
             Case{kbEnter, cmBreakLine},       Case{kbCtrlO, cmToggleAutoIndent},
             Case{kbCtrlR, cmGoPageUp},        Case{kbCtrlS, cmGoCharLeft},
             Case{kbCtrlT, cmEraseWord},       Case{kbCtrlU, cmUndo},
             Case{kbCtrlV, cmToggleOverwrite}, Case{kbCtrlX, cmGoLineDown},
             Case{kbCtrlY, cmEraseLine},       Case{kbLeft, cmGoCharLeft},
             Case{kbRight, cmGoCharRight},     Case{kbCtrlLeft, cmGoWordLeft},
             Case{kbCtrlRight, cmGoWordRight}, Case{kbHome, cmGoLineStart},
             Case{kbEnd, cmGoLineEnd},         Case{kbUp, cmGoLineUp},
             Case{kbDown, cmGoLineDown},       Case{kbPgUp, cmGoPageUp},
             Case{kbPgDn, cmGoPageDown},       Case{kbCtrlPgUp, cmGoTextStart},
             Case{kbCtrlPgDn, cmGoTextEnd},    Case{kbIns, cmToggleOverwrite},
             Case{kbDel, cmEraseChar},         Case{kbShiftIns, cmPaste},
             Case{kbShiftDel, cmCut},          Case{kbCtrlIns, cmCopy},
             Case{kbCtrlDel, cmClear},
         }) {
        KeyResult r = Translate(*e, c.key);
        EXPECT_EQ(r.what, evCommand) << std::hex << c.key;
        EXPECT_EQ(r.command, c.command) << std::hex << c.key;
    }
}

// None of these keys is in any table, so each must come back as the same key-down event with its
// code unchanged. 0x1E61 is scan 0x1E with the character 'a'.
TEST(EditorKeys, KeysInNoTableStayKeys) {
    auto e = editor_test::MakeEditor("");
    for (uint16_t key : {kbTab, kbCtrlI, kbEsc, kbCtrlBack, kbCtrlB, kbCtrlW, kbCtrlZ,
                         uint16_t{0x1E61} /* a */, kbF1, kbAltX}) {
        KeyResult r = Translate(*e, key);
        EXPECT_EQ(r.what, evKeyDown) << std::hex << key;
        EXPECT_EQ(r.keyCode, key) << std::hex << key;
    }
}

// Each prefix key is swallowed and leaves PrefixState set. The next key is then looked up in that
// prefix's table, and PrefixState is cleared again. Letters match in either case, and also as
// their Ctrl form: f (0x2166), F (0x2146) and Ctrl+F all give cmFindText after Ctrl+Q.
TEST(EditorKeys, PrefixTables) {
    auto e = editor_test::MakeEditor("");
    struct Case {
        uint16_t prefix;
        uint16_t second;
        uint16_t command;
    };
    for (Case c : {
             Case{kbCtrlQ, 0x2166 /* f */, cmFindText},
             Case{kbCtrlQ, 0x2146 /* F */, cmFindText},
             Case{kbCtrlQ, kbCtrlF, cmFindText},
             Case{kbCtrlQ, 0x1E61, cmReplaceText},
             Case{kbCtrlQ, kbCtrlC, cmGoTextEnd},
             Case{kbCtrlQ, 0x2064, cmGoLineEnd},
             Case{kbCtrlQ, 0x2368, cmEraseToLineStart},
             Case{kbCtrlQ, kbCtrlR, cmGoTextStart},
             Case{kbCtrlQ, 0x1F73, cmGoLineStart},
             Case{kbCtrlQ, 0x1579, cmEraseToLineEnd},
             Case{kbCtrlK, 0x3062, cmMarkBlock},
             Case{kbCtrlK, kbCtrlC, cmPaste},
             Case{kbCtrlK, 0x2348, cmUnmarkBlock},
             Case{kbCtrlK, 0x256B, cmCopy},
             Case{kbCtrlK, kbCtrlK, cmCopy},
             Case{kbCtrlK, 0x1559, cmCut},
         }) {
        // The state must be set after the first key, or the second key would be read from the
        // single-key table.
        KeyResult first = Translate(*e, c.prefix);
        EXPECT_EQ(first.what, evNothing);
        EXPECT_NE(e->PrefixState, 0);
        KeyResult r = Translate(*e, c.second);
        EXPECT_EQ(r.what, evCommand) << std::hex << c.prefix << " " << c.second;
        EXPECT_EQ(r.command, c.command) << std::hex << c.prefix << " " << c.second;
        EXPECT_EQ(e->PrefixState, 0);
    }
}

// A second key that is not in the prefix's table passes through as a plain key, and the prefix
// state is dropped.
TEST(EditorKeys, UnknownSecondKeyCancelsThePrefixAndPassesOn) {
    auto e = editor_test::MakeEditor("");
    Translate(*e, kbCtrlK);
    KeyResult r = Translate(*e, 0x2D78 /* x */);
    EXPECT_EQ(r.what, evKeyDown);
    EXPECT_EQ(r.keyCode, 0x2D78);  // unchanged by the case folding
    EXPECT_EQ(e->PrefixState, 0);

    // A second prefix key is looked up in the first one's table and passed on unhandled.
    Translate(*e, kbCtrlQ);
    // Ctrl+K is not in Ctrl+Q's table, so it passes on as a plain key and does not start a second
    // prefix. The Ctrl+Y that follows then proves the editor is back on the single-key table.
    r = Translate(*e, kbCtrlK);
    EXPECT_EQ(r.what, evKeyDown);
    EXPECT_EQ(r.keyCode, kbCtrlK);
    EXPECT_EQ(e->PrefixState, 0);
    r = Translate(*e, kbCtrlY);
    EXPECT_EQ(r.command, cmEraseLine);
}

TEST(EditorKeys, ShiftWithKeypadKeysMoves) {
    auto e = editor_test::MakeEditor("");
    // Keypad 4 with NumLock off and Shift: scan 0x4B, character '4'.
    KeyResult r = Translate(*e, 0x4B34, term::kbLeftShift);
    EXPECT_EQ(r.what, evCommand);
    EXPECT_EQ(r.command, cmGoCharLeft);
    r = Translate(*e, 0x4B34);  // without Shift the digit is typed
    EXPECT_EQ(r.what, evKeyDown);
    r = Translate(*e, 0x0234, term::kbRightShift);  // the main-row 4 is not a keypad key
    EXPECT_EQ(r.what, evKeyDown);
    EXPECT_EQ(r.keyCode, 0x0234);
}

// The table reads as a leading 3 followed by three pairs of key pattern and result. A pattern
// whose scan byte is zero matches its character under any scan code. So 0x1E41 and 0x7741 both hit
// 0x0041 first and answer 1, before the exact 0x1E41 entry is reached. A key that matches no
// pattern answers 0, as 0x4D00 and 0x0042 do.
TEST(EditorKeys, LookupMatchesCharacterPatternsForAnyScanCode) {
    const uint16_t table[] = {3, 0x0041, 1, 0x4B00, 2, 0x1E41, 3};
    EXPECT_EQ(LookupKey(table, 0x1E41), 1);  // first match wins
    EXPECT_EQ(LookupKey(table, 0x7741), 1);
    EXPECT_EQ(LookupKey(table, 0x4B00), 2);
    EXPECT_EQ(LookupKey(table, 0x4D00), 0);
    EXPECT_EQ(LookupKey(table, 0x0042), 0);
}
