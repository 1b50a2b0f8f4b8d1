/*
 * Builds the change-directory dialog's tree list and handles its commands.
 * TDirListBox::NewDirectory turns an absolute path into Entries: the root, then one line per
 * ancestor, each indented one step deeper, then the shown directory's subdirectories, each entry
 * holding the path it stands for. While the tree is selected, focusing an entry copies its path
 * into DirInput. Choosing an entry posts cmChangeDir, and TChDirDialog::HandleEvent rebuilds the
 * tree when the target is a directory. Valid, run on OK, is where chdir is called.
 */
#include "framework/dialogs/chdir_dialog.h"

#include <unistd.h>

#include "framework/dialogs/button.h"
#include "framework/dialogs/dialog_consts.h"
#include "framework/dialogs/file_dialog.h"
#include "framework/dialogs/file_search.h"
#include "framework/dialogs/history.h"
#include "framework/dialogs/message_box.h"
#include "framework/dialogs/static_text.h"
#include "framework/views/commands.h"
#include "framework/views/scroll_bar.h"

namespace {

// Tree pieces from code page 437.
const std::string kPathDir = "\xC0\xC4\xC2";     // "└─┬": an ancestor with its branch below
const std::string kLeafLast = "\xC0\xC4\xC4";    // "└──": the last entry of a level
const std::string kLeafMiddle = "\xC3\xC4\xC4";  // "├──": an entry with more below it

// Strips trailing slashes but keeps at least one character, so "/" stays "/" and "/usr//" becomes
// "/usr".
std::string WithoutSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace

TDirListBox::TDirListBox(const TRect& bounds, TScrollBar* scrollBar)
    : TListViewer(bounds, 1, nullptr, scrollBar) {}

std::string TDirListBox::GetText(int item, int maxLen) {
    if (item < 0 || item >= static_cast<int>(Entries.size())) return std::string();
    return Entries[static_cast<size_t>(item)].Text.substr(0, static_cast<size_t>(maxLen));
}

void TDirListBox::NewDirectory(const std::string& directory) {
    // Trailing slashes are removed first so the split below never yields an empty last name.
    Directory = WithoutSlash(directory);
    Entries.clear();
    // Entry 0 is the root whatever directory is shown, so a tree is never empty after this call.
    Entries.push_back({"/", "/"});
    // The ancestors, each one level deeper.
    std::string path;
    int level = 0;
    // Starting at 1 skips the leading slash. For "/usr/lib" the loop adds "/usr" at level 0 and
    // "/usr/lib" at level 1, and leaves level at 2.
    size_t start = 1;
    while (start < Directory.size()) {
        size_t end = Directory.find('/', start);
        if (end == std::string::npos) end = Directory.size();
        std::string name = Directory.substr(start, end - start);
        path += "/" + name;
        Entries.push_back(
            {std::string(static_cast<size_t>(level * 2), ' ') + kPathDir + name, path});
        ++level;
        start = end + 1;
    }
    // The shown directory is the last ancestor entry, or entry 0 when the root itself is shown.
    int current = static_cast<int>(Entries.size()) - 1;
    // The shown directory's subdirectories.
    std::vector<std::string> subdirs = ReadSubdirectories(WithSlash(Directory));
    // Subdirectories are indented level*2 spaces, one step deeper than the shown directory's own
    // line.
    std::string indent(static_cast<size_t>(level * 2), ' ');
    for (size_t i = 0; i < subdirs.size(); ++i) {
        const std::string& graph = i + 1 == subdirs.size() ? kLeafLast : kLeafMiddle;
        Entries.push_back({indent + graph + subdirs[i], WithSlash(Directory) + subdirs[i]});
    }
    // A directory without subdirectories ends its branch.
    if (subdirs.empty() && current > 0) {
        Entries[static_cast<size_t>(current)].Text.replace(static_cast<size_t>((level - 1) * 2),
                                                           kPathDir.size(), kLeafLast);
    }
    // The scroll position and focus from the previous tree are reset before the range changes.
    // FocusItem then moves to the shown directory.
    TopItem = 0;
    Focused = 0;
    SetRange(static_cast<int>(Entries.size()));
    FocusItem(current);
}

void TDirListBox::FocusItem(int item) {
    TListViewer::FocusItem(item);
    if (item >= 0 && item < static_cast<int>(Entries.size())) {
        auto* dialog = dynamic_cast<TChDirDialog*>(Owner);
        // Copies only while the tree has sfSelected. Focus moves made by code, such as
        // NewDirectory while the input line is in use, leave the typed text alone.
        if (dialog != nullptr && (State & sfSelected)) {
            dialog->DirInput->SetText(Entries[static_cast<size_t>(item)].Path);
            dialog->DirInput->SelectAll(false);
        }
    }
}

void TDirListBox::SelectItem(int item) {
    if (item >= 0 && item < static_cast<int>(Entries.size())) {
        // The event carries no item. The dialog reads the focused entry itself when it handles
        // cmChangeDir.
        TEvent event;
        event.What = evCommand;
        event.Message.Command = cmChangeDir;
        event.Message.InfoPtr = nullptr;
        PutEvent(event);
    }
}

TChDirDialog::TChDirDialog(uint16_t options, uint8_t historyId)
    : TDialog(TRect(16, 2, 64, 20), "Change Directory") {
    Options |= ofCentered;
    DirInput = InsertInputWithHistory(
        *this, std::make_unique<TInputLine>(TRect(3, 3, 30, 4), kMaxStringLength),
        "Directory ~n~ame", 15, historyId);

    TScrollBar* bar = Make<TScrollBar>(TRect(32, 6, 33, 16));
    DirList = Make<TDirListBox>(TRect(3, 6, 32, 16), bar);
    Make<TLabel>(TRect(2, 5, 17, 6), "Directory ~t~ree", DirList);

    Make<TButton>(TRect(35, 6, 45, 8), "O~K~", cmOK, bfDefault);
    Make<TButton>(TRect(35, 9, 45, 11), "~C~hdir", cmChangeDir, bfNormal);
    Make<TButton>(TRect(35, 12, 45, 14), "~R~evert", cmRevert, bfNormal);
    if (options & cdHelpButton) {
        Make<TButton>(TRect(35, 15, 45, 17), "Help", cmHelp, bfNormal);
    }
    // With cdNoLoadDir the tree stays empty, and cmChangeDir then falls back to the typed name.
    if (!(options & cdNoLoadDir)) ShowDirectory(CurrentDirectory());
    SelectNext(false);
}

void TChDirDialog::ShowDirectory(const std::string& directory) {
    DirList->NewDirectory(directory);
    DirInput->SetText(DirList->Directory);
    DirInput->DrawView();
}

void TChDirDialog::HandleEvent(TEvent& event) {
    // The dialog handles the event first. Only commands still standing afterwards reach the
    // switch.
    TDialog::HandleEvent(event);
    if (event.What != evCommand) return;
    switch (event.Message.Command) {
        case cmRevert:
            ShowDirectory(CurrentDirectory());
            ClearEvent(event);
            break;
        case cmChangeDir: {
            // The tree's focused entry, or what was typed when the tree is not in use.
            std::string target = DirList->Entries.empty()
                                     ? FExpand(DirInput->Data, CurrentDirectory())
                                     : DirList->Entries[static_cast<size_t>(DirList->Focused)].Path;
            // The tree entry is used only when the tree is non-empty and selected. Otherwise the
            // typed name is expanded against the current directory.
            if (!(DirList->State & sfSelected))
                target = FExpand(DirInput->Data, CurrentDirectory());
            if (IsDirectory(target)) {
                ShowDirectory(target);
                // Selecting the tree after success makes the next Chdir follow the focused entry
                // rather than the typed text.
                DirList->Select();
            } else {
                MessageBox("Invalid directory.", {}, mfError | mfOKButton);
            }
            ClearEvent(event);
            break;
        }
        default:
            break;
    }
}

bool TChDirDialog::Valid(uint16_t command) {
    // Commands other than cmOK keep the dialog's usual checks.
    if (command != cmOK) return TDialog::Valid(command);
    std::string typed = DirInput->Data;
    // An empty name, or one of only spaces, refuses OK without any message.
    if (typed.find_first_not_of(' ') == std::string::npos) return false;
    std::string path = WithoutSlash(FExpand(typed, CurrentDirectory()));
    // The process changes directory here, as part of accepting OK. On failure, returning false
    // keeps the dialog open and moves focus back to the input line.
    if (!IsDirectory(path) || chdir(path.c_str()) != 0) {
        MessageBox("Invalid directory.", {}, mfError | mfOKButton);
        DirInput->Select();
        return false;
    }
    return true;
}
