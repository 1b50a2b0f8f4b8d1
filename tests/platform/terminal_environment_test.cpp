/*
 * Checks how the terminal settings are derived from environment-style strings. The inputs are
 * TERM, COLORTERM and NO_COLOR for ClassifyTerminal, the clipboard switch and TERM for
 * SystemClipboardWanted, and one setting for EscapeDelayMs. Each null pointer stands for a
 * variable that is not set.
 */
#include "framework/platform/terminal_environment.h"

#include <gtest/gtest.h>

namespace term {
namespace {

TEST(TerminalEnvironment, RefusesUnknownAndDumbTerminals) {
    // A missing TERM and an empty TERM are both unusable, just as "dumb" is.
    EXPECT_FALSE(ClassifyTerminal(nullptr, nullptr, nullptr).usable);
    EXPECT_FALSE(ClassifyTerminal("", nullptr, nullptr).usable);
    TerminalTraits dumb = ClassifyTerminal("dumb", "truecolor", nullptr);
    EXPECT_FALSE(dumb.usable);
    // The refusal message quotes the TERM value that was refused.
    EXPECT_EQ(dumb.refusal, "this terminal (TERM=dumb) cannot show full-screen programs");
}

// COLORTERM "truecolor" or "24bit" gives true colour, except on the linux console. Any other
// COLORTERM value leaves 16 colours. A non-empty NO_COLOR wins over both and gives monochrome.
TEST(TerminalEnvironment, ColourModeFromTheEnvironment) {
    struct Case {
        const char* term;
        const char* colorTerm;
        const char* noColor;
        ColorMode colors;
    };
    const Case cases[] = {
        {"xterm-256color", nullptr, nullptr, ColorMode::Ansi16},
        {"xterm-256color", "truecolor", nullptr, ColorMode::TrueColor},
        {"tmux-256color", "24bit", nullptr, ColorMode::TrueColor},
        {"xterm", "yes", nullptr, ColorMode::Ansi16},
        {"xterm", "truecolor", "1", ColorMode::Monochrome},
        {"xterm", "truecolor", "", ColorMode::TrueColor},  // NO_COLOR must be non-empty
        {"linux", "truecolor", nullptr, ColorMode::Ansi16},
    };
    for (const Case& c : cases) {
        TerminalTraits traits = ClassifyTerminal(c.term, c.colorTerm, c.noColor);
        EXPECT_TRUE(traits.usable);
        EXPECT_EQ(traits.colors, c.colors) << c.term << " " << (c.colorTerm ? c.colorTerm : "-");
    }
    // Only the exact type "linux" counts as the Linux console.
    EXPECT_TRUE(ClassifyTerminal("linux", nullptr, nullptr).linuxConsole);
    EXPECT_FALSE(ClassifyTerminal("xterm", nullptr, nullptr).linuxConsole);
}

// The clipboard is wanted by default. It is off only on the linux console or when the switch is
// exactly "0". An empty or "1" value keeps it on.
TEST(TerminalEnvironment, SystemClipboardUnlessTurnedOffOrOnTheLinuxConsole) {
    struct Case {
        const char* osc52;
        const char* term;
        bool wanted;
    };
    const Case cases[] = {
        {nullptr, "xterm-256color", true},
        {"1", "tmux-256color", true},
        {"", "xterm", true},
        {"0", "xterm", false},
        {nullptr, "linux", false},
        {"1", "linux", false},
        {"00", "xterm", true},  // only "0" turns it off
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SystemClipboardWanted(c.osc52, c.term), c.wanted)
            << (c.osc52 ? c.osc52 : "-") << " " << c.term;
    }
}

// The last case, "xterm-256colorx", shows that the terminal type must match exactly; a longer name
// that starts with a known type does not count.
TEST(TerminalEnvironment, BackColourEraseOnlyWhereTheTerminalTypeDeclaresIt) {
    struct Case {
        const char* term;
        bool backColorErase;
    };
    const Case cases[] = {
        {"xterm-256color", true}, {"xterm", true},           {"linux", true},
        {"rxvt-unicode", true},   {"xterm-kitty", false},    {"tmux-256color", false},
        {"screen-256color", false}, {"alacritty", false}, {"xterm-256colorx", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClassifyTerminal(c.term, nullptr, nullptr).backColorErase, c.backColorErase)
            << c.term;
    }
}

// 30 ms is the default. Zero, a value with a unit suffix and a very large value each fall back to
// it, so only a plain number within bounds is used.
TEST(TerminalEnvironment, EscapeDelay) {
    EXPECT_EQ(EscapeDelayMs(nullptr), 30);
    EXPECT_EQ(EscapeDelayMs("100"), 100);
    EXPECT_EQ(EscapeDelayMs("0"), 30);
    EXPECT_EQ(EscapeDelayMs("25ms"), 30);
    EXPECT_EQ(EscapeDelayMs("99999"), 30);
}

}  // namespace
}  // namespace term
