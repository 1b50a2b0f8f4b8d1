// The system clipboard, for views that copy text: the copy also goes to the clipboard of the
// desktop the terminal runs on. Nothing is read back from it.
#pragma once

#include <string_view>

// Sends a text of the program (code page 437, CR LF lines) to the system clipboard through the
// running application's terminal; an empty text, or no application, sends nothing.
void CopyToSystemClipboard(std::string_view text);
