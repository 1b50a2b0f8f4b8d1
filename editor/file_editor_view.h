// FileEditorView: an editor bound to a disk file. It reads the file into a buffer that grows and
// shrinks in steps of 4096 bytes up to 65,520, writes it back (keeping the old version as a
// ".BAK" backup when eoBackups is set), asks before changes are discarded and asks for a name
// when there is none.
//
// FilePath is the full path of the file (symbolic links resolved when it was opened, so saving
// writes the link's target; a link found at that path when saving is replaced, not followed) or
// empty for an untitled document. Every prompt-hook request about a file (epReadError,
// epWriteError, epCreateError, epSaveModified, epSaveAs, epChangedOnDisk) carries a pointer to
// FilePath itself: a counted string, the data record of the framework's file dialog, which
// epSaveAs writes the chosen name into.
//
// Line ends: a file that holds no CR byte is a Linux text file, held with every LF turned into
// CR LF and saved with every CR LF turned back into LF, so its bytes round-trip; a file holding
// any CR is read and written byte for byte. New documents are saved the Linux way.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "editor/editor_view.h"
#include "editor/file_save.h"
#include "framework/streams/stream.h"

// A file name of at most 255 characters as a length byte followed by the characters.
struct FileNameField {
    uint8_t Length = 0;
    char Text[kMaxStringLength] = {};

    std::string Get() const { return std::string(Text, Length); }
    // Stores name cut to 255 characters.
    void Set(std::string_view name);
    bool Empty() const { return Length == 0; }
};
static_assert(sizeof(FileNameField) == 256);

class FileEditorView : public EditorView {
  public:
    // An empty name gives an untitled document; otherwise the file is read, and a file that
    // cannot be read (or does not exist) leaves the view invalid after reporting why.
    FileEditorView(const TRect& bounds, TScrollBar* horzBar, TScrollBar* vertBar,
                   PositionIndicator* indicator, std::string_view fileName);
    // Stream record: the editor view, FilePath, MarkStart, MarkEnd and CursorOfs; the text is
    // read from the file again.
    explicit FileEditorView(TStream& s);
    ~FileEditorView() override;
    void Store(TStream& s) const override;

    void HandleEvent(TEvent& event) override;
    // cmValid: whether the buffer and the file are there. Any other command: true unless there
    // are unsaved changes the user does not want to drop.
    bool Valid(uint16_t command) override;
    void ReleaseBuffer() override;
    void AllocateBuffer() override;
    // Rounds n up to a multiple of 4096 (0 to 4096, above 61,440 to 65,520) and resizes the
    // block, keeping the text after the gap and the saved deletions at its end.
    bool ResizeBuffer(uint16_t n) override;
    void RefreshCommands() override;

    // Loads FilePath into the buffer and decides its kind of line ends; on failure the text is
    // empty and the hook was told why.
    bool ReadTextFile();
    // Writes the text to FilePath without ever losing the old contents (file_save.h), first
    // asking (epChangedOnDisk) when the file changed on disk since it was read or saved.
    [[nodiscard]] bool WriteTextFile();
    [[nodiscard]] bool SaveText();
    // The bytes that saving writes: the text, with CR LF turned back into LF for a Linux text
    // file. For writing a copy elsewhere.
    std::string FileImage() const;
    // Asks for a name and writes the text there; a failed write keeps the old name.
    [[nodiscard]] bool SaveTextAs();

    FileNameField FilePath;
    // True when the file read held a CR: it is written back byte for byte. False for a Linux
    // text file and for a new document: CR LF is saved as LF. Decided by every read.
    bool ByteForByte = false;
    // What FilePath referred to when it was last read or written (unknown for a new document
    // or a name not read yet), to tell whether someone else has changed it since.
    DiskStamp OnDisk;
};

// The backup name of a file: the last component's extension (from its last "." on, unless that
// is the first character) replaced by ".BAK".
std::string BackupNameOf(std::string_view path);

// The full path of a file name: absolute, "." and ".." removed, an existing file's symbolic
// links resolved.
std::string FullPathOf(std::string_view name);
