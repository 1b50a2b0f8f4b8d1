#include "app/hint_status_line.h"

#include "app/app_commands.h"
#include "app/hints.h"
#include "editor/editor_defs.h"
#include "framework/platform/key_codes.h"

std::string HintStatusLine::Hint(uint16_t helpCtx) {
    return std::string(HintFor(helpCtx));
}

// The menu and status trees are laid out one item a line, as they read on screen.
// clang-format off
namespace {

// The seven key items shown while an editor, the desktop or a dialog without a context of its
// own has the focus.
std::unique_ptr<TStatusItem> AllKeys() {
    return NewStatusKey("~F1~ Help", kbF1, cmContextHelp,
           NewStatusKey("~F2~ Save", kbF2, cmSaveFile,
           NewStatusKey("~F3~ Open", kbF3, cmOpenFile,
           NewStatusKey("~Alt-F3~ Close", kbAltF3, cmClose,
           NewStatusKey("~F6~ Next", kbF6, cmNext,
           NewStatusKey("~F5~ Previous", kbF5, cmPrev,
           NewStatusKey("~F10~ Menu", kbF10, cmMenu)))))));
}

}  // namespace

std::unique_ptr<HintStatusLine> MakeStatusLine(const TRect& applicationExtent) {
    TRect r = applicationExtent;
    r.a.y = r.b.y - 1;
    return std::make_unique<HintStatusLine>(
        r, NewStatusDef(0, 999, AllKeys(),
           NewStatusDef(1000, 65280, NewStatusKey("~F1~ Help", kbF1, cmContextHelp),
           NewStatusDef(65280, 65535, AllKeys()))));
}
// clang-format on
