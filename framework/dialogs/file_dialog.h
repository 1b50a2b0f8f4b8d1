// The file dialog: a name input line with a history list, the list of the files that match the
// wildcard followed by the directories to enter, and a pane showing the focused entry's size and
// date. Choosing a directory (Enter, double click, or typing its name) enters it; typing a
// wildcard changes the wildcard; accepting a file name writes its full path back.
//
// Data record: a counted string of kMaxStringLength characters (length byte + kMaxStringLength
// bytes). SetData takes a wildcard (or a name) to start with; GetData answers the chosen name as a
// full path.
#pragma once

#include <string>
#include <vector>

#include "framework/dialogs/dialog.h"
#include "framework/dialogs/file_search.h"
#include "framework/dialogs/input_line.h"
#include "framework/dialogs/list_viewer.h"
#include "framework/streams/stream.h"

// The name line: follows the entry focused in the file list.
class TFileInputLine : public TInputLine {
  public:
    TFileInputLine(const TRect& bounds, int maxLen);
    void HandleEvent(TEvent& event) override;
};

// The list of files and directories: focusing an entry broadcasts cmFileFocused with the entry,
// choosing one broadcasts cmFileDoubleClicked.
class TFileList : public TListViewer {
  public:
    TFileList(const TRect& bounds, TScrollBar* scrollBar);

    std::string GetText(int item, int maxLen) override;
    void FocusItem(int item) override;
    void SelectItem(int item) override;
    void SetState(uint16_t state, bool enable) override;
    uint16_t DataSize() override { return 0; }
    void GetData(std::span<std::byte>) override {}
    void SetData(std::span<const std::byte>) override {}
    // Lists a directory (ending in "/") through a wildcard.
    void ReadDirectory(const std::string& directory, const std::string& wildCard);
    const TSearchRec* Entry(int item) const;

    std::vector<TSearchRec> Entries;
    std::string WildCard;  // appended to a focused directory's name in the name line
};

// Two lines: the directory and wildcard; the focused entry's name, size and date.
class TFileInfoPane : public TView {
  public:
    explicit TFileInfoPane(const TRect& bounds);

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    const TPalette* GetPalette() const override;

    std::string Directory;  // with the wildcard
    TSearchRec File;
    bool HasFile = false;
};

class TFileDialog : public TDialog {
  public:
    TFileDialog(std::string wildCard, std::string title, std::string inputName, uint16_t options,
                uint8_t historyId);

    void HandleEvent(TEvent& event) override;
    bool Valid(uint16_t command) override;
    void GetData(std::span<std::byte> rec) override;
    void SetData(std::span<const std::byte> rec) override;
    uint16_t DataSize() override { return kMaxStringLength + 1; }

    // The full path of the name in the input line.
    std::string GetFileName();
    // Re-reads Directory through WildCard.
    void ReadDirectory();

    std::string WildCard;
    std::string Directory;  // ends in "/"
    TFileInputLine* FileName;
    TFileList* FileList;
    TFileInfoPane* InfoPane;
};
