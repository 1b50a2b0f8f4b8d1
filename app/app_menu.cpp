/*
 * Builds the menu bar from nested calls: each NewItem, NewLine or NewSubMenu takes the rest of its
 * list as its last argument, so the innermost call is the last entry and the text reads top to
 * bottom as on screen. Each helper returns a new submenu owned by the caller, and MakeMenuBar
 * chains them into the bar from left to right. Every item carries its command, the key that fires
 * it and a help context.
 */
#include "app/app_menu.h"

#include "app/app_commands.h"
#include "app/help_contexts.h"
#include "editor/editor_defs.h"
#include "framework/platform/key_codes.h"

// The menu and status trees are laid out one item a line, as they read on screen.
// clang-format off
namespace {

// The system menu's title: character 240 of the screen character set (drawn as three bars)
// between tildes, so Alt+Space, whose code the item carries, opens it.
const std::string kSystemMenuTitle = std::string("~") + char(0xF0) + "~";

// The letter between tildes is the item's hotkey; kbNoKey means the item has no shortcut key.
std::unique_ptr<TMenu> SystemMenu() {
    return NewMenu(
        NewItem("~A~SCII Table", "", kbNoKey, cmAsciiTable, hcAsciiTable,
        NewItem("~C~alculator", "", kbNoKey, cmCalculator, hcCalculator,
        NewItem("Ca~l~endar", "", kbNoKey, cmCalendar, hcCalendar))));
}

// The second string is only the key text shown beside the item; the key code that follows is what
// fires the command, as with F3 for Open.
std::unique_ptr<TMenu> FileMenu() {
    return NewMenu(
        NewItem("~N~ew", "", kbNoKey, cmNewFile, hcNewFile,
        NewItem("~O~pen", "F3", kbF3, cmOpenFile, hcOpenFile,
        NewLine(
        NewItem("~S~ave", "F2", kbF2, cmSaveFile, hcSaveFile,
        NewItem("Save ~A~s", "", kbNoKey, cmSaveFileAs, hcSaveFileAs,
        NewLine(
        NewItem("~C~hange Directory", "", kbNoKey, cmChangeDirectory, hcChangeDirectory,
        NewLine(
        NewItem("~D~OS Shell", "", kbNoKey, cmDosShell, hcShellToDos,
        NewLine(
        NewItem("E~x~it", "ALT-X", kbAltX, cmQuit, hcExitEditor))))))))))));
}

// Undo is bound to Alt+Backspace but shows no key text beside it.
std::unique_ptr<TMenu> EditMenu() {
    return NewMenu(
        NewItem("~U~ndo", "", kbAltBack, cmUndo, hcUndoEdit,
        NewLine(
        NewItem("Cu~t~", "Shift+Del", kbShiftDel, cmCut, hcCutText,
        NewItem("~C~opy", "Ctrl+Ins", kbCtrlIns, cmCopy, hcCopyText,
        NewItem("~P~aste", "Shift+Ins", kbShiftIns, cmPaste, hcPasteText,
        NewLine(
        NewItem("~S~how Clipboard", "", kbNoKey, cmShowClipboard, hcShowClipboard))))))));
}

std::unique_ptr<TMenu> SearchMenu() {
    return NewMenu(
        NewItem("~F~ind", "", kbNoKey, cmFindText, hcFindText,
        NewItem("~S~earch & Replace", "", kbNoKey, cmReplaceText, hcReplaceText,
        NewLine(
        NewItem("~R~epeat Find/Search", "", kbNoKey, cmRepeatSearch, hcRepeatSearch)))));
}

// F6 and F5 step forward and back through the windows; Close answers Alt+F3 although no key text
// is shown.
std::unique_ptr<TMenu> WindowMenu() {
    return NewMenu(
        NewItem("~T~ile", "", kbNoKey, cmTile, hcTileWindows,
        NewItem("Casca~d~e", "", kbNoKey, cmCascade, hcCascadeWindows,
        NewLine(
        NewItem("~N~ext", "F6", kbF6, cmNext, hcNextWindow,
        NewItem("~P~revious", "F5", kbF5, cmPrev, hcPrevWindow,
        NewItem("~Z~oom", "", kbNoKey, cmZoom, hcZoomWindow,
        NewLine(
        NewItem("~C~lose", "", kbAltF3, cmClose, hcCloseWindow,
        NewItem("Close ~A~ll", "", kbNoKey, cmCloseAll, hcCloseAllWindows,
        NewLine(
        NewItem("Toggle ~V~ideo Mode", "", kbNoKey, cmToggleVideo, hcToggleVideo))))))))))));
}

// EditorApp::HandleEvent sends the two desktop commands to LoadDesktop and SaveDesktop.
std::unique_ptr<TMenu> DefaultMenu() {
    return NewMenu(
        NewItem("~C~olors", "", kbNoKey, cmColors, hcColorSettings,
        NewItem("~M~ouse Settings", "", kbNoKey, cmMouseSettings, hcMouseSettings,
        NewLine(
        NewItem("~R~etrieve Desktop", "", kbNoKey, cmRetrieveDesktop, hcRetrieveDesktop,
        NewItem("~S~ave Desktop", "", kbNoKey, cmSaveDesktop, hcSaveDesktop))))));
}

// The one entry uses hcNoContext, as does the Help title in MakeMenuBar.
std::unique_ptr<TMenu> HelpMenu() {
    return NewMenu(NewItem("~A~bout...", "", kbNoKey, cmAbout, hcNoContext));
}

// In the third item the digit 1 between tildes is its hotkey.
std::unique_ptr<TMenu> ReferenceMenu() {
    // The items carry the submenu's context, not their pages' contexts.
    return NewMenu(
        NewItem("~T~essel", "", kbNoKey, cmRefTessel, hcReferenceMenu,
        NewItem("~H~ypertessel", "", kbNoKey, cmRefHypertessel, hcReferenceMenu,
        NewLine(
        NewItem("~1~Tessel+Hypertessel", "", kbNoKey, cmRefBoth, hcReferenceMenu)))));
}

}  // namespace

// Keeps only the top row of the extent: for (0,0)-(80,25), r becomes (0,0)-(80,1).
std::unique_ptr<TMenuBar> MakeMenuBar(const TRect& applicationExtent) {
    TRect r = applicationExtent;
    r.b.y = r.a.y + 1;
    return std::make_unique<TMenuBar>(
        r, NewMenu(
               NewSubMenu(kSystemMenuTitle, hcSystemMenu, SystemMenu(),
               NewSubMenu("~F~ile", hcFileMenu, FileMenu(),
               NewSubMenu("~E~dit", hcEditMenu, EditMenu(),
               NewSubMenu("~S~earch", hcSearchMenu, SearchMenu(),
               NewSubMenu("~W~indow", hcWindowMenu, WindowMenu(),
               NewSubMenu("~D~efault", hcDefaultMenu, DefaultMenu(),
               NewSubMenu("~H~elp", hcNoContext, HelpMenu(),
               NewSubMenu("~R~eference", hcReferenceMenu, ReferenceMenu()))))))))));
}
// clang-format on
