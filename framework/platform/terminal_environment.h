// What the environment says about the terminal: whether full-screen mode is possible, which
// colours to use, whether it is the Linux console, how long to wait after a lone ESC.
#pragma once

#include <string>

#include "framework/platform/terminal.h"

namespace term {

struct TerminalTraits {
    bool usable = true;
    std::string refusal;  // one line saying why full-screen mode is refused
    ColorMode colors = ColorMode::Ansi16;
    bool linuxConsole = false;
    // The terminal fills erased cells with the background colour in force ("bce").
    bool backColorErase = false;
};

// From the values of TERM, COLORTERM and NO_COLOR (nullptr when unset): TERM unset or "dumb" is
// refused; NO_COLOR set and non-empty gives monochrome; COLORTERM "truecolor" or "24bit" gives
// the VGA colours in 24-bit (not on the Linux console); otherwise the 16 ANSI colours. Erasing
// with the background colour is assumed only for the types whose terminal descriptions declare
// it (xterm's, the Linux console's, VTE's, konsole's, rxvt's, PuTTY's); kitty, tmux and screen
// do not.
TerminalTraits ClassifyTerminal(const char* termName, const char* colorTerm, const char* noColor);

// Whether copied text goes to the terminal's clipboard (OSC 52), from the values of
// KDXEDIT_OSC52 and TERM (nullptr when unset): not when KDXEDIT_OSC52 is "0" (the user's choice),
// nor on the Linux console (TERM "linux"), which has no clipboard and would show the sequence.
bool SystemClipboardWanted(const char* osc52Setting, const char* termName);

// The wait that settles a lone ESC, in milliseconds: ESCDELAY (as curses reads it) when it is a
// number from 5 to 2000, otherwise 30.
int EscapeDelayMs(const char* escDelay);

}  // namespace term
