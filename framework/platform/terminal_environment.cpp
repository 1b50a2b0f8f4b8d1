/*
 * Turns raw environment strings into terminal settings: ClassifyTerminal decides usability,
 * colours and erase behaviour, SystemClipboardWanted gates OSC 52, and EscapeDelayMs parses the
 * lone-ESC wait. Each takes nullptr for an unset variable and reads no environment itself.
 */
#include "framework/platform/terminal_environment.h"

#include <cstdlib>
#include <cstring>

namespace term {
namespace {

// Terminal types whose descriptions declare back colour erase.
constexpr const char* kBackColorEraseTypes[] = {
    "xterm",   "xterm-color", "xterm-16color", "xterm-88color",         "xterm-256color",
    "linux",   "vte",         "vte-256color",  "gnome",                 "gnome-256color",
    "konsole", "konsole-256color", "rxvt",     "rxvt-unicode",          "rxvt-unicode-256color",
    "putty",   "putty-256color",
};

}  // namespace

TerminalTraits ClassifyTerminal(const char* termName, const char* colorTerm, const char* noColor) {
    TerminalTraits traits;
    if (termName == nullptr || *termName == '\0') {
        traits.usable = false;
        traits.refusal = "TERM is not set, so the terminal's type is unknown";
        return traits;
    }
    if (std::strcmp(termName, "dumb") == 0) {
        traits.usable = false;
        traits.refusal = "this terminal (TERM=dumb) cannot show full-screen programs";
        return traits;
    }
    traits.linuxConsole = std::strcmp(termName, "linux") == 0;
    // Only exact names count: xterm-kitty or screen-256color leave backColorErase false.
    for (const char* name : kBackColorEraseTypes) {
        if (std::strcmp(termName, name) == 0) traits.backColorErase = true;
    }
    // NO_COLOR wins over COLORTERM, and the Linux console never gets TrueColor, keeping the Ansi16
    // default.
    if (noColor != nullptr && *noColor != '\0') {
        traits.colors = ColorMode::Monochrome;
    } else if (!traits.linuxConsole && colorTerm != nullptr &&
               (std::strcmp(colorTerm, "truecolor") == 0 || std::strcmp(colorTerm, "24bit") == 0)) {
        traits.colors = ColorMode::TrueColor;
    }
    return traits;
}

bool SystemClipboardWanted(const char* osc52Setting, const char* termName) {
    if (osc52Setting != nullptr && std::strcmp(osc52Setting, "0") == 0) return false;
    // An unset TERM still wants the clipboard; only the exact name linux turns it off.
    return termName == nullptr || std::strcmp(termName, "linux") != 0;
}

int EscapeDelayMs(const char* escDelay) {
    constexpr int kDefault = 30;
    if (escDelay == nullptr || *escDelay == '\0') return kDefault;
    char* end = nullptr;
    long value = std::strtol(escDelay, &end, 10);
    // Trailing text rejects the value: "50ms" or "3" give 30, while "2000" is kept.
    if (*end != '\0' || value < 5 || value > 2000) return kDefault;
    return static_cast<int>(value);
}

}  // namespace term
