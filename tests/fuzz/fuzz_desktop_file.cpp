// Feeds arbitrary bytes to the program's desktop reader as a desktop file, in a running program
// on the in-memory terminal: the signature, the views (each inserted into the desktop), the
// palette, the colour selection and the history. Then a few keys go to what was restored. Whatever
// the bytes, reading must stay inside the stream, allocate in proportion to it and end, and the
// restored windows must draw and take keys.
//
// The messages it shows (a bad signature, a damaged file, a file an editor cannot read) are
// answered with Esc, as a user would close them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/desktop_file.h"
#include "app/editor_app.h"
#include "app/editor_windows.h"
#include "app/shell_commands.h"
#include "app/window_numbers.h"
#include "framework/history/history_list.h"
#include "framework/platform/key_codes.h"
#include "framework/platform/memory_terminal.h"
#include "framework/streams/memory_stream.h"
#include "framework/views/background.h"
#include "framework/views/desktop.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

// Keys for the restored windows: moving, typing, switching windows.
constexpr uint16_t kKeys[] = {kbDown, kbPgDn, kbEnd, 'x', kbTab, kbF6, kbCtrlEnd, kbF6};

term::MemoryTerminal& Terminal() {
    static term::MemoryTerminal terminal(term::ScreenSize{80, 25});
    return terminal;
}

EditorApp& Program() {
    static EditorApp* app = [] {
        term::MemoryTerminal& terminal = Terminal();
        // A modal view waiting for input is closed; otherwise nothing more is coming.
        terminal.OnWait = [&terminal] {
            if (TView::TheTopView == nullptr) return false;
            terminal.PushKey(kbEsc);
            return true;
        };
        // A home directory that does not exist: no desktop file or list file is found there.
        return new EditorApp(terminal, {"/nonexistent-kdx-home/", "NUL", "NUL", "", "Y"});
    }();
    return *app;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EditorApp& app = Program();
    TMemoryStream s(std::span<const uint8_t>(data, size));
    ReadDesktop(s);
    Check(HistoryUsed() <= kHistoryBlockSize);
    Check(TProgram::Application->ActivePalette().Size() == 135);
    for (uint16_t key : kKeys) Terminal().PushKey(key);
    app.PumpEvents();
    app.Flush();

    // The next input starts afresh. An editor that took a key asks before it closes, and a
    // window restored without its close flag does not close at all: what is left is taken away.
    CloseDesktopViews();
    for (TView* view : TProgram::Desktop->SubViews()) {
        if (view != TProgram::Desktop->Background && view != ClipWindow) {
            TProgram::Desktop->Delete(view);
        }
    }
    app.PumpEvents();
    Check(WindowNumberPool && WindowNumberPool->Count() == 9);
    return 0;
}
