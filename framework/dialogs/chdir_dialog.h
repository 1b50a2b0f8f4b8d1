// The change-directory dialog: an input line for the directory name with a history list, and the
// directory tree from "/" down to the directory shown, followed by that directory's
// subdirectories. Moving in the tree puts the focused directory's path in the input line;
// Chdir (or choosing a tree entry) shows the tree of that directory; Revert shows the current
// directory again. OK changes the process's current directory to the named one; a name that is
// not a directory is reported and the dialog stays open. No data record.
#pragma once

#include <string>
#include <vector>

#include "framework/dialogs/dialog.h"
#include "framework/dialogs/input_line.h"
#include "framework/dialogs/list_viewer.h"

class TDirListBox : public TListViewer {
  public:
    TDirListBox(const TRect& bounds, TScrollBar* scrollBar);

    std::string GetText(int item, int maxLen) override;
    void FocusItem(int item) override;
    void SelectItem(int item) override;
    uint16_t DataSize() override { return 0; }
    void GetData(std::span<std::byte>) override {}
    void SetData(std::span<const std::byte>) override {}
    // Shows the tree of a directory (an absolute path) and focuses it.
    void NewDirectory(const std::string& directory);

    struct Entry {
        std::string Text;  // tree lines and name
        std::string Path;  // absolute, no trailing "/" except for the root
    };
    std::vector<Entry> Entries;
    std::string Directory;
};

class TChDirDialog : public TDialog {
  public:
    TChDirDialog(uint16_t options, uint8_t historyId);

    void HandleEvent(TEvent& event) override;
    bool Valid(uint16_t command) override;
    uint16_t DataSize() override { return 0; }
    void GetData(std::span<std::byte>) override {}
    void SetData(std::span<const std::byte>) override {}

    TInputLine* DirInput;
    TDirListBox* DirList;

  private:
    void ShowDirectory(const std::string& directory);
};
