// kdxdesk: writes an empty desktop file, the one installed beside the program for kdx to copy
// into each user's home directory.
//
//     kdxdesk OUTPUT
//
// The file is what the program's own desktop writer makes of a desktop with no windows: the
// signature, no views, the default colour palette, no colours dialog selection and empty history
// lists. It is written beside OUTPUT first and renamed into place. The exit status is 1, with a
// message on standard error, when it cannot be written.
#include <cstdio>
#include <string>
#include <string_view>

#include "app/app_state.h"
#include "app/desktop_file.h"
#include "editor/file_save.h"
#include "framework/history/history_list.h"
#include "framework/platform/memory_terminal.h"
#include "framework/streams/color_indexes.h"
#include "framework/streams/memory_stream.h"
#include "framework/views/application.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: kdxdesk OUTPUT\n", stderr);
        return 1;
    }
    const std::string output = argv[1];
    // A program with nothing on its desktop, on a terminal that nobody sees.
    term::MemoryTerminal terminal;
    TApplication program(terminal);
    InitAppPalettes(program);
    ColorIndexes.reset();
    ClearHistory();
    TMemoryStream composed;
    if (!WriteDesktop(composed)) {
        std::fputs("kdxdesk: the desktop could not be composed\n", stderr);
        return 1;
    }
    const std::string_view bytes(reinterpret_cast<const char*>(composed.Bytes().data()),
                                 composed.Bytes().size());
    if (SaveFileContents(output, bytes, "").Status != SaveStatus::kSaved) {
        std::fprintf(stderr, "kdxdesk: %s: cannot be written\n", output.c_str());
        return 1;
    }
    return 0;
}
