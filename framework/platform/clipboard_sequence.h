// The system clipboard as terminals offer it: OSC 52 carries text to the terminal, which puts it
// on the clipboard of the desktop it runs on (also through ssh and tmux). Only writing is used;
// the program never asks the terminal for the clipboard's contents.
#pragma once

#include <string>
#include <string_view>

namespace term {

// Standard base64 (RFC 4648) with padding.
std::string Base64(std::string_view bytes);

// A text of the program (code page 437, lines ending in CR LF, a lone CR or a lone LF) as the
// system expects it: UTF-8 glyphs, every line end a LF; tabs stay tabs.
std::string ClipboardText(std::string_view cp437);

// The bytes that put text (UTF-8) on the clipboard: OSC 52 for the clipboard selection "c",
// ended by BEL.
std::string ClipboardSequence(std::string_view text);

}  // namespace term
