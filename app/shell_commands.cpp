/*
 * Carries out the application's small menu commands. Most build a dialog, run it modally through
 * the application's ExecuteDialog and act only when the result is not cmCancel. The dialogs that
 * exchange data use a byte record laid out as the framework's dialogs read it: a length byte, then
 * the bytes. The remaining commands act directly on the desktop's views, the clipboard window or
 * the screen mode.
 */
#include "app/shell_commands.h"

#include <array>
#include <cstring>
#include <string>

#include "app/app_state.h"
#include "app/editor_windows.h"
#include "app/help_contexts.h"
#include "framework/dialogs/button.h"
#include "framework/dialogs/chdir_dialog.h"
#include "framework/dialogs/color_dialog.h"
#include "framework/dialogs/dialog.h"
#include "framework/dialogs/dialog_consts.h"
#include "framework/dialogs/file_dialog.h"
#include "framework/dialogs/static_text.h"
#include "framework/views/desktop.h"
#include "framework/views/program.h"
#include "framework/views/window.h"

namespace {

// Lines of the About box, separated by character 13; character 3 centres a line.
const char kAboutText[] =
    "\r"
    "\x03"
    "Corvath (KDX)\r"
    "\r"
    "\x03"
    "KDX Editor (Protected Mode) v1.10\r"
    "\r"
    "\x03"
    "A text editor for programmers.\r"
    "\x03"
    "Provided as is, without warranty.";

// History lists of the dialogs.
constexpr uint8_t kOpenFileHistory = 100;
// This id is kept apart from the open-file history so the two lists do not mix.
constexpr uint8_t kDirectoryHistory = 101;

}  // namespace

void ShowAbout() {
    auto dialog = std::make_unique<TDialog>(TRect(0, 0, 46, 16), "About");
    dialog->Options |= ofCentered;
    TRect r = dialog->GetExtent();
    // Growing by -1 keeps the text inside the frame, and the further 3 rows leave room for the
    // button. The extent 0..16 becomes 1..15 and then 1..12, so OK on rows 13 and 14 is not
    // covered.
    r.Grow(-1, -1);
    r.b.y -= 3;
    dialog->Make<TStaticText>(r, kAboutText);
    dialog->Make<TButton>(TRect(18, 13, 28, 15), "O~K", cmOK, bfDefault);
    TProgram::Application->ExecuteDialog(std::move(dialog));
}

void NewFile() {
    OpenEditor("", false);
}

void OpenFile() {
    // The file dialog's record: a length byte and the name.
    std::array<uint8_t, kMaxStringLength + 1> record{};
    // The name is cut to kMaxStringLength bytes so that its length fits the single length byte and
    // the array.
    size_t length = std::min<size_t>(OpenMask.size(), kMaxStringLength);
    record[0] = static_cast<uint8_t>(length);
    std::memcpy(record.data() + 1, OpenMask.data(), length);
    auto dialog = std::make_unique<TFileDialog>(OpenMask, "Open a file", "~N~ame", fdOpenButton,
                                                kOpenFileHistory);
    // Any result other than cmCancel counts as acceptance. The name is read back by its length
    // byte, so it needs no terminator.
    if (TProgram::Application->ExecuteDialog(std::move(dialog), record) != cmCancel) {
        OpenEditor(std::string(reinterpret_cast<const char*>(record.data() + 1), record[0]), false);
    }
}

void ChangeDirectory() {
    auto dialog = std::make_unique<TChDirDialog>(cdHelpButton, kDirectoryHistory);
    dialog->HelpCtx = hcChangeDirDialog;
    TProgram::Application->ExecuteDialog(std::move(dialog));
}

void ShowClipboard() {
    // With no clipboard window the command does nothing. Select comes first so the window is the
    // focused one when it is shown.
    if (!ClipWindow) return;
    ClipWindow->Select();
    ClipWindow->Show();
}

void CloseAllWindows() {
    TDesktop* desktop = TProgram::Desktop;
    // Valid(cmClose) must answer true before anything is closed. If it answers false, every view
    // stays as it is.
    if (!desktop || !desktop->Valid(cmClose)) return;
    CloseDesktopViews();
}

void CloseDesktopViews() {
    TDesktop* desktop = TProgram::Desktop;
    if (!desktop) return;
    // The walk goes over a snapshot, since closing changes the list.
    desktop->ForEach([](TView* view) { Message(view, evCommand, cmClose, nullptr); });
}

void ToggleVideoMode() {
    if (!TProgram::HiResScreen) return;  // 25 rows or fewer: only the 25-line mode exists
    // The XOR flips only the 8x8-font bit, so each call switches between the two modes. A mode
    // without the bit gains it and gets shadows one column wide, and the next call returns to two
    // columns.
    uint16_t newMode = TProgram::ScreenMode ^ smFont8x8;
    TView::ShadowSize.x = (newMode & smFont8x8) ? 1 : 2;
    TProgram::Application->SetScreenMode(newMode);
}

namespace {

// Each ColorGroup takes the next group as its last argument, so the groups are listed in the order
// of this chain. Calendar adds one item of its own after the window items.
std::unique_ptr<TColorGroup> ColorGroups() {
    return ColorGroup(
        "Ascii Table", WindowColorItems(wpGrayWindow),
        ColorGroup(
            "Calculator", DialogColorItems(dpGrayDialog),
            ColorGroup("Calendar", WindowColorItems(wpCyanWindow, ColorItem("Current day", 22)),
                       ColorGroup("Desktop", DesktopColorItems(),
                                  ColorGroup("Dialog Boxes", DialogColorItems(dpGrayDialog),
                                             ColorGroup("Editor", WindowColorItems(wpBlueWindow),
                                                        ColorGroup("Menus", MenuColorItems())))))));
}

}  // namespace

void ShowColors() {
    // The palette is edited in place through this reference, so the colours chosen affect every
    // view that draws from it.
    TPalette& palette = TProgram::Application->ActivePalette();
    // The dialog's record: the palette's length, then its entries.
    std::array<uint8_t, kColorRecordSize> record{};
    // The palette's size must fit in the length byte, and its entries must fit in the record after
    // that byte.
    record[0] = static_cast<uint8_t>(palette.Size());
    std::memcpy(record.data() + 1, palette.Data(), static_cast<size_t>(palette.Size()));
    auto dialog = std::make_unique<TColorDialog>(nullptr, ColorGroups());
    dialog->HelpCtx = hcColorDialog;
    if (TProgram::Application->ExecuteDialog(std::move(dialog), record) != cmCancel) {
        // Only on acceptance are the edited entries copied back; a cancelled dialog leaves the
        // palette as it was. The whole screen is then redrawn in the new colours.
        std::memcpy(palette.Data(), record.data() + 1, static_cast<size_t>(palette.Size()));
        DoneMemory();
        TProgram::Application->RedrawAll();
    }
}
