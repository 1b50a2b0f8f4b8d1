#include "framework/platform/input_decoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "framework/platform/key_codes.h"
#include "framework/platform/key_names.h"

namespace term {
namespace {

using namespace std::string_literals;

constexpr uint8_t S = kbLeftShift;
constexpr uint8_t C = kbCtrlShift;
constexpr uint8_t A = kbAltShift;

// Feeds the bytes in one read and settles a trailing ESC as a pause would.
std::vector<InputEvent> Decode(const std::string& bytes) {
    InputDecoder decoder;
    std::vector<InputEvent> events;
    decoder.Feed(bytes, events);
    if (decoder.Waiting() == InputDecoder::Wait::Escape) decoder.Timeout(events);
    return events;
}

std::string Describe(const std::vector<InputEvent>& events) {
    std::string text;
    for (const InputEvent& e : events) {
        if (!text.empty()) text += ", ";
        if (e.kind == InputKind::Key) {
            text += ShiftStateName(e.shiftState) + "[" + KeyName(e.keyCode) + "]";
        } else if (e.kind == InputKind::Paste) {
            text += "paste \"" + e.text + "\"";
        } else {
            text += "mouse kind " + std::to_string(int(e.kind)) + " at " + std::to_string(e.x) +
                    "," + std::to_string(e.y) + " buttons " + std::to_string(e.buttons);
        }
    }
    return text;
}

InputEvent Key(uint16_t code, uint8_t shift = 0) {
    InputEvent event;
    event.kind = InputKind::Key;
    event.keyCode = code;
    event.shiftState = shift;
    return event;
}

struct KeyCase {
    std::string bytes;
    uint16_t code;
    uint8_t shift;
};

// Every row of the decoding tables: xterm family, tmux, rxvt, konsole and the Linux console.
// clang-format off
const std::vector<KeyCase>& KeyCases() {
    static const std::vector<KeyCase> cases = {
        // Cursor keys: CSI, SS3 (DECCKM), modifiers.
        {"\x1b[A", kbUp, 0}, {"\x1b[B", kbDown, 0}, {"\x1b[C", kbRight, 0},
        {"\x1b[D", kbLeft, 0}, {"\x1bOA", kbUp, 0}, {"\x1bOB", kbDown, 0},
        {"\x1bOC", kbRight, 0}, {"\x1bOD", kbLeft, 0}, {"\x1b[1;2A", kbUp, S},
        {"\x1b[1;5D", kbCtrlLeft, C}, {"\x1b[1;5C", kbCtrlRight, C}, {"\x1b[1;3B", kbDown, A},
        {"\x1b[1;6A", kbUp, S | C}, {"\x1b[1;2D", kbLeft, S}, {"\x1b\x1b[A", kbUp, A},
        // Home and End in all their forms.
        {"\x1b[H", kbHome, 0}, {"\x1b[F", kbEnd, 0}, {"\x1bOH", kbHome, 0},
        {"\x1bOF", kbEnd, 0}, {"\x1b[1~", kbHome, 0}, {"\x1b[4~", kbEnd, 0},
        {"\x1b[7~", kbHome, 0}, {"\x1b[8~", kbEnd, 0}, {"\x1b[1;5H", kbCtrlHome, C},
        {"\x1b[1;5F", kbCtrlEnd, C}, {"\x1b[1;2H", kbHome, S}, {"\x1b[1;2F", kbEnd, S},
        // Insert, Delete, PgUp, PgDn.
        {"\x1b[2~", kbIns, 0}, {"\x1b[3~", kbDel, 0}, {"\x1b[2;5~", kbCtrlIns, C},
        {"\x1b[2;2~", kbShiftIns, S}, {"\x1b[3;2~", kbShiftDel, S}, {"\x1b[3;5~", kbCtrlDel, C},
        {"\x1b[5~", kbPgUp, 0}, {"\x1b[6~", kbPgDn, 0}, {"\x1b[5;5~", kbCtrlPgUp, C},
        {"\x1b[6;5~", kbCtrlPgDn, C}, {"\x1b[5;2~", kbPgUp, S},
        // F1-F4: SS3, CSI with modifiers, old xterm/rxvt, old konsole, kitty, Linux console.
        {"\x1bOP", kbF1, 0}, {"\x1bOQ", kbF2, 0}, {"\x1bOR", kbF3, 0}, {"\x1bOS", kbF4, 0},
        {"\x1b[1;2P", kbShiftF1, S}, {"\x1b[1;5Q", kbCtrlF2, C}, {"\x1b[1;3R", kbAltF3, A},
        {"\x1b[1;2S", kbShiftF4, S}, {"\x1b[11~", kbF1, 0}, {"\x1b[12~", kbF2, 0},
        {"\x1b[13~", kbF3, 0}, {"\x1b[14~", kbF4, 0}, {"\x1bO2P", kbShiftF1, S},
        {"\x1bO5S", kbCtrlF4, C}, {"\x1b[13;2~", kbShiftF3, S}, {"\x1b[[A", kbF1, 0},
        {"\x1b[[B", kbF2, 0}, {"\x1b[[C", kbF3, 0}, {"\x1b[[D", kbF4, 0},
        {"\x1b[[E", kbF5, 0},
        // F5-F12 and their modified forms.
        {"\x1b[15~", kbF5, 0}, {"\x1b[17~", kbF6, 0}, {"\x1b[18~", kbF7, 0},
        {"\x1b[19~", kbF8, 0}, {"\x1b[20~", kbF9, 0}, {"\x1b[21~", kbF10, 0},
        {"\x1b[23~", kbF11, 0}, {"\x1b[24~", kbF12, 0}, {"\x1b[15;2~", kbShiftF5, S},
        {"\x1b[17;5~", kbCtrlF6, C}, {"\x1b[21;3~", kbAltF10, A}, {"\x1b[18;2~", kbShiftF7, S},
        {"\x1b[23;2~", kbShiftF11, S}, {"\x1b[24;5~", kbCtrlF12, C}, {"\x1b[24;3~", kbAltF12, A},
        {"\x1b[19;7~", kbAltF8, A | C},
        // Linux console Shift+F3-F10.
        {"\x1b[25~", kbShiftF3, S}, {"\x1b[26~", kbShiftF4, S}, {"\x1b[28~", kbShiftF5, S},
        {"\x1b[29~", kbShiftF6, S}, {"\x1b[31~", kbShiftF7, S}, {"\x1b[32~", kbShiftF8, S},
        {"\x1b[33~", kbShiftF9, S}, {"\x1b[34~", kbShiftF10, S},
        // Keypad in application mode.
        {"\x1bOp", 0x0B30, 0}, {"\x1bOy", 0x0A39, 0}, {"\x1bOk", 0x0D2B, 0},
        {"\x1bOM", kbEnter, 0},
        // Tab, Enter, Backspace, Esc, Space.
        {"\t", kbTab, 0}, {"\x1b[Z", kbShiftTab, S}, {"\r", kbEnter, 0},
        {"\x1b\r", kbEnter, A}, {"\x7f", kbBack, 0}, {"\x08", kbBack, 0},
        {"\x1b\x7f", kbAltBack, A}, {"\x1b", kbEsc, 0}, {"\x1b\x1b", kbEsc, A},
        {" ", kbSpace, 0}, {"\0"s, 0x0300, C}, {"\x1b "s, kbAltSpace, A},
        // Ctrl+letter, including the ones raw mode frees from the tty driver.
        {"\x01", kbCtrlA, C}, {"\x0b", kbCtrlK, C}, {"\x11", kbCtrlQ, C},
        {"\x13", kbCtrlS, C}, {"\x03", kbCtrlC, C}, {"\x1a", kbCtrlZ, C},
        {"\x16", kbCtrlV, C}, {"\x0f", kbCtrlO, C}, {"\x0a", kbCtrlJ, C},
        {"\x1c", 0x2B1C, C}, {"\x1d", 0x1B1D, C}, {"\x1e", 0x071E, C}, {"\x1f", 0x0C1F, C},
        // Alt+key as ESC + key.
        {"\x1bx", kbAltX, A}, {"\x1bX", kbAltX, A | S}, {"\x1b" "1", kbAlt1, A},
        {"\x1b" "0", kbAlt0, A}, {"\x1b-", kbAltMinus, A}, {"\x1b=", kbAltEqual, A},
        {"\x1b\x0b", kbAltK, A | C}, {"\x1b,", 0x3300, A},
        // Typed characters carry their scan codes; UTF-8 becomes code page 437.
        {"a", 0x1E61, 0}, {"A", 0x1E41, 0}, {"1", 0x0231, 0}, {"~", 0x297E, 0},
        {"\xc3\xa9", 0x0082, 0}, {"\xc3\xb1", 0x00A4, 0}, {"\xe2\x94\x82", 0x00B3, 0},
        {"\xce\xb1", 0x00E0, 0}, {"\x1b\xc3\xa9", 0x0082, A},
        // xterm modifyOtherKeys and the kitty protocol.
        {"\x1b[27;5;9~", kbTab, C}, {"\x1b[27;3;13~", kbEnter, A}, {"\x1b[27u", kbEsc, 0},
        {"\x1b[97;5u", kbCtrlA, C}, {"\x1b[13;5u", kbCtrlEnter, C}, {"\x1b[127;3u", kbAltBack, A},
    };
    return cases;
}

// clang-format on

TEST(InputDecoder, DecodesEveryKeyOfTheTables) {
    for (const KeyCase& c : KeyCases()) {
        std::vector<InputEvent> events = Decode(c.bytes);
        ASSERT_EQ(events.size(), 1u)
            << "bytes of case " << KeyName(c.code) << ": " << Describe(events);
        EXPECT_EQ(events[0], Key(c.code, c.shift))
            << "expected " << ShiftStateName(c.shift) << "[" << KeyName(c.code) << "], got "
            << Describe(events);
    }
}

TEST(InputDecoder, EveryKeySurvivesBeingSplitIntoSingleBytes) {
    for (const KeyCase& c : KeyCases()) {
        InputDecoder decoder;
        std::vector<InputEvent> events;
        for (char byte : c.bytes) decoder.Feed(std::string(1, byte), events);
        if (decoder.Waiting() == InputDecoder::Wait::Escape) decoder.Timeout(events);
        ASSERT_EQ(events.size(), 1u) << KeyName(c.code) << ": " << Describe(events);
        EXPECT_EQ(events[0], Key(c.code, c.shift)) << Describe(events);
    }
}

TEST(InputDecoder, AStreamSplitAnywhereGivesTheSameEvents) {
    const std::string stream =
        "a\x1b[1;5D\xe2\x94\x82\x1b[<0;10;5M\x1b[<0;10;5m\x1bOP\x1b[200~x\r\ny\x1b[201~"
        "\x1b]11;rgb:0/0/0\x07\x1b[15;2~\x1bx";
    const std::vector<InputEvent> whole = Decode(stream);
    ASSERT_EQ(whole.size(), 9u) << Describe(whole);  // the paste is one event
    for (size_t cut = 1; cut < stream.size(); ++cut) {
        InputDecoder decoder;
        std::vector<InputEvent> events;
        decoder.Feed(stream.substr(0, cut), events);
        decoder.Feed(stream.substr(cut), events);
        EXPECT_EQ(events, whole) << "cut at " << cut << ": " << Describe(events);
    }
}

TEST(InputDecoder, LoneEscWaitsForTheTimeoutAltKeyDoesNot) {
    InputDecoder decoder;
    std::vector<InputEvent> events;
    decoder.Feed("\x1b", events);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(decoder.Waiting(), InputDecoder::Wait::Escape);
    decoder.Feed("x", events);  // the next byte came before the wait ran out: Alt+X
    EXPECT_EQ(events, std::vector<InputEvent>{Key(kbAltX, A)});
    EXPECT_EQ(decoder.Waiting(), InputDecoder::Wait::None);

    events.clear();
    decoder.Feed("\x1b", events);
    decoder.Timeout(events);  // the wait ran out: Esc, and the x after it is typed on its own
    decoder.Feed("x", events);
    EXPECT_EQ(events, (std::vector<InputEvent>{Key(kbEsc), Key(0x2D78)}));
}

TEST(InputDecoder, IntroducersAloneAtTheTimeoutAreAltKeys) {
    EXPECT_EQ(Decode("\x1b["), std::vector<InputEvent>{Key(0x1A00, A)});
    EXPECT_EQ(Decode("\x1bO"), std::vector<InputEvent>{Key(kbAltO, A | S)});
    EXPECT_EQ(Decode("\x1bP"), std::vector<InputEvent>{Key(kbAltP, A | S)});
    EXPECT_EQ(Decode("\x1b]"), std::vector<InputEvent>{Key(0x1B00, A)});
}

TEST(InputDecoder, SwallowsFocusReportsRepliesAndStrings) {
    const std::string swallowed[] = {
        "\x1b[I",
        "\x1b[O",
        "\x1b[?62;22c",
        "\x1b[?2026;2$y",
        "\x1b[?1u",
        "\x1b]11;rgb:0000/0000/0000\x07",
        "\x1b]52;c;aGVsbG8=\x1b\\",
        "\x1bP>|xterm(390)\x1b\\",
        "\x1b[E",
        "\x1b[G",
        "\x1bOE",
        "\x1b[97;5:3u",
    };
    for (const std::string& bytes : swallowed) {
        EXPECT_EQ(Describe(Decode(bytes + "z")), "['z']") << bytes.substr(1);
    }
}

// The reply to the synchronized-output query, split or whole, between keys.
TEST(InputDecoder, KeepsTheAnswerAboutSynchronizedOutput) {
    struct Case {
        const char* reply;
        InputDecoder::Answer answer;
    };
    const Case cases[] = {
        {"", InputDecoder::Answer::Unknown},
        {"\x1b[?2026;2$y", InputDecoder::Answer::Yes},
        {"\x1b[?2026;1$y", InputDecoder::Answer::Yes},
        {"\x1b[?2026;0$y", InputDecoder::Answer::No},
        {"\x1b[?2026;4$y", InputDecoder::Answer::No},
        {"\x1b[?2004;1$y", InputDecoder::Answer::Unknown},  // another mode
        {"\x1b[2026;2$y", InputDecoder::Answer::Unknown},   // an ANSI mode of that number
    };
    for (const Case& c : cases) {
        InputDecoder decoder;
        std::vector<InputEvent> events;
        const std::string bytes = std::string("a") + c.reply + "b";
        for (char byte : bytes) decoder.Feed(std::string_view(&byte, 1), events);
        EXPECT_EQ(Describe(events), "['a'], ['b']") << testing::PrintToString(c.reply);
        EXPECT_EQ(decoder.SynchronizedOutput(), c.answer) << testing::PrintToString(c.reply);
    }
}

TEST(InputDecoder, GarbageAndTruncatedSequencesNeverHoldBackTheNextKey) {
    const std::string garbage[] = {
        "\x1b[1;",                              // truncated CSI, then a new sequence
        "\x1b[" + std::string(200, '9') + "~",  // absurdly long parameter
        "\x1b[99999999999999999999;5A",         // parameter overflow
        "\x1b[1;2;3;4;5;6;7;8;9;10;11~",        // too many parameters
        "\xff\xfe\x80",                         // bytes that start no UTF-8 character
        "\xc3",                                 // truncated UTF-8
        "\xe2\x94",                             // truncated UTF-8
        "\xed\xa0\x80",                         // a UTF-16 surrogate
        "\xc0\xaf",                             // overlong encoding
        "\x1b[<0;1M",                           // mouse report with too few parameters
        "\x1b[<200;1;1M",                       // extra mouse buttons
        "\x1bO\x01",                            // SS3 cut short by a control byte (gives Ctrl+A)
        "\x1b[?1;2",                            // reply cut short
        "\xe2\x82\xac",                         // a character with no code page 437 glyph
        "\xe2\x98\xba",                         // a glyph that sits on a control code
    };
    for (const std::string& bytes : garbage) {
        // A new sequence right behind the garbage, in the same read.
        std::vector<InputEvent> events = Decode(bytes + "\x1b[B");
        ASSERT_FALSE(events.empty()) << "after garbage " << bytes.substr(1);
        EXPECT_EQ(events.back(), Key(kbDown)) << Describe(events);
        // A key typed after a pause.
        InputDecoder decoder;
        events.clear();
        decoder.Feed(bytes, events);
        if (decoder.Waiting() != InputDecoder::Wait::None) decoder.Timeout(events);
        events.clear();
        decoder.Feed("q", events);
        EXPECT_EQ(events, std::vector<InputEvent>{Key(0x1071)}) << bytes.substr(1);
    }
}

TEST(InputDecoder, RandomBytesNeverStallTheDecoder) {
    std::mt19937 random(12345);
    for (int round = 0; round < 2000; ++round) {
        std::string bytes;
        const int length = static_cast<int>(random() % 40);
        for (int i = 0; i < length; ++i) {
            // Bias towards the bytes that start and shape sequences.
            static const char kInteresting[] = "\x1b[O];<~M0123456789\x07\\P\xc3\xe2\x80\x0d";
            bytes += (random() % 2) ? kInteresting[random() % (sizeof kInteresting - 1)]
                                    : static_cast<char>(random() % 256);
        }
        InputDecoder decoder;
        std::vector<InputEvent> events;
        decoder.Feed(bytes, events);
        if (decoder.Waiting() != InputDecoder::Wait::None) decoder.Timeout(events);
        ASSERT_EQ(decoder.Waiting(), InputDecoder::Wait::None);
        events.clear();
        decoder.Feed("q", events);
        ASSERT_EQ(events, std::vector<InputEvent>{Key(0x1071)}) << "round " << round;
    }
}

InputEvent Mouse(InputKind kind, int x, int y, uint8_t buttons, uint8_t shift = 0,
                 uint16_t wheel = 0) {
    InputEvent event;
    event.kind = kind;
    event.x = x;
    event.y = y;
    event.buttons = buttons;
    event.shiftState = shift;
    event.keyCode = wheel;
    return event;
}

TEST(InputDecoder, MouseReports) {
    struct Case {
        std::string bytes;
        std::vector<InputEvent> events;
    };
    const Case cases[] = {
        {"\x1b[<0;10;5M", {Mouse(InputKind::MouseDown, 9, 4, mbLeftButton)}},
        {"\x1b[<2;1;1M", {Mouse(InputKind::MouseDown, 0, 0, mbRightButton)}},
        {"\x1b[<1;3;4M", {Mouse(InputKind::MouseDown, 2, 3, mbMiddleButton)}},
        {"\x1b[<0;10;5M\x1b[<0;10;5m",
         {Mouse(InputKind::MouseDown, 9, 4, mbLeftButton), Mouse(InputKind::MouseUp, 9, 4, 0)}},
        // Drag: motion with the left button, then a release; motion with no button.
        {"\x1b[<0;1;1M\x1b[<32;2;1M\x1b[<0;2;1m\x1b[<35;3;1M",
         {Mouse(InputKind::MouseDown, 0, 0, mbLeftButton),
          Mouse(InputKind::MouseMove, 1, 0, mbLeftButton), Mouse(InputKind::MouseUp, 1, 0, 0),
          Mouse(InputKind::MouseMove, 2, 0, 0)}},
        // Two buttons: the release reports the button still held.
        {"\x1b[<0;1;1M\x1b[<2;1;1M\x1b[<0;1;1m",
         {Mouse(InputKind::MouseDown, 0, 0, mbLeftButton),
          Mouse(InputKind::MouseDown, 0, 0, mbLeftButton | mbRightButton),
          Mouse(InputKind::MouseUp, 0, 0, mbRightButton)}},
        {"\x1b[<64;5;6M\x1b[<65;5;6M",
         {Mouse(InputKind::MouseWheel, 4, 5, 0, 0, 1),
          Mouse(InputKind::MouseWheel, 4, 5, 0, 0, 2)}},
        {"\x1b[<66;5;6M\x1b[<67;5;6M",  // horizontal wheel
         {Mouse(InputKind::MouseWheel, 4, 5, 0, 0, kWheelLeft),
          Mouse(InputKind::MouseWheel, 4, 5, 0, 0, kWheelRight)}},
        {"\x1b[<4;1;1M", {Mouse(InputKind::MouseDown, 0, 0, mbLeftButton, S)}},
        {"\x1b[<8;1;1M", {Mouse(InputKind::MouseDown, 0, 0, mbLeftButton, A)}},
        {"\x1b[<16;1;1M", {Mouse(InputKind::MouseDown, 0, 0, mbLeftButton, C)}},
        {"\x1b[<0;300;200M", {Mouse(InputKind::MouseDown, 299, 199, mbLeftButton)}},
        // Legacy X10-style encoding: bytes are value + 32, release names no button.
        {"\x1b[M !!\x1b[M#!!",
         {Mouse(InputKind::MouseDown, 0, 0, mbLeftButton), Mouse(InputKind::MouseUp, 0, 0, 0)}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Decode(c.bytes), c.events)
            << c.bytes.substr(1) << ": " << Describe(Decode(c.bytes));
    }
}

TEST(InputDecoder, BracketedPasteIsOneEventWithItsText) {
    struct Case {
        std::string bytes;
        std::string events;
    };
    const Case cases[] = {
        // Line ends come as they were pasted; what follows the end marker is typed again.
        {"\x1b[200~ab\r\ncd\x1b[201~x", "paste \"ab\r\ncd\", ['x']"},
        {"\x1b[200~a\rb\nc\x1b[201~", "paste \"a\rb\nc\""},
        // Tabs stay, other control codes go, UTF-8 becomes code page 437 ('?' without a glyph,
        // also for a glyph that sits on a control code such as U+266A on CR).
        {"\x1b[200~\t\x01\x7f\xc3\xa9\xe2\x82\xac\xe2\x99\xaa\x1b[201~", "paste \"\t\x82??\""},
        // Sequences inside a paste are text, not keys; a lone ESC is dropped.
        {"\x1b[200~\x1bx\x1b[15~y\x1b[A\x1b[201~\x1b[15~", "paste \"xy\", [F5]"},
        // Mouse reports inside a paste are not clicks.
        {"\x1b[200~m\x1b[<0;1;1Mn\x1b[201~", "paste \"mn\""},
        // An empty paste is no event.
        {"\x1b[200~\x1b[201~", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Describe(Decode(c.bytes)), c.events);
}

TEST(InputDecoder, PasteWaitsAcrossReadsAndEndsOnALongSilence) {
    InputDecoder decoder;
    std::vector<InputEvent> events;
    decoder.Feed("\x1b[200~ab\x1b", events);
    // A pause inside a paste is not an ESC timeout, and nothing is handed over yet.
    EXPECT_EQ(decoder.Waiting(), InputDecoder::Wait::Paste);
    EXPECT_TRUE(events.empty());
    decoder.Feed("[201", events);
    decoder.Feed("~\x1b[A", events);
    EXPECT_EQ(Describe(events), "paste \"ab\", [Up]");

    // A paste whose end marker never comes ends with what it has.
    events.clear();
    decoder.Feed("\x1b[200~abc", events);
    ASSERT_EQ(decoder.Waiting(), InputDecoder::Wait::Paste);
    decoder.Timeout(events);
    decoder.Feed("\x1b[A", events);
    EXPECT_EQ(Describe(events), "paste \"abc\", [Up]");
}

TEST(InputDecoder, ALongPasteIsOneEventCutAtTheLimit) {
    InputDecoder decoder;
    std::vector<InputEvent> events;
    const std::string line(99, 'x');
    decoder.Feed("\x1b[200~", events);
    // Fed in reads of 4 KB as the terminal driver does, past the limit.
    std::string body;
    while (body.size() <= InputDecoder::kMaxPasteBytes + 8192) body += line + "\n";
    for (size_t at = 0; at < body.size(); at += 4096) {
        decoder.Feed(std::string_view(body).substr(at, 4096), events);
    }
    EXPECT_TRUE(events.empty());
    decoder.Feed("\x1b[201~q", events);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, InputKind::Paste);
    EXPECT_EQ(events[0].text, body.substr(0, InputDecoder::kMaxPasteBytes));
    EXPECT_EQ(Describe({events[1]}), "['q']");
}

TEST(InputDecoder, ResetForgetsAPasteHalfRead) {
    InputDecoder decoder;
    std::vector<InputEvent> events;
    decoder.Feed("\x1b[200~secret", events);
    decoder.Reset();
    decoder.Feed("a\x1b[200~b\x1b[201~", events);
    EXPECT_EQ(Describe(events), "['a'], paste \"b\"");
}

}  // namespace
}  // namespace term
