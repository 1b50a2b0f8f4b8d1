// FileEditorView: construction, its resizable buffer, commands, saving and the close question.
#include "editor/file_editor_view.h"

#include <algorithm>
#include <cstring>

#include "editor/edit_memory.h"
#include "framework/views/group.h"

void FileNameField::Set(std::string_view name) {
    name = name.substr(0, kMaxStringLength);
    Length = static_cast<uint8_t>(name.size());
    std::memset(Text, 0, sizeof Text);
    std::memcpy(Text, name.data(), name.size());
}

FileEditorView::FileEditorView(const TRect& bounds, TScrollBar* horzBar, TScrollBar* vertBar,
                               PositionIndicator* indicator, std::string_view fileName)
    : EditorView(bounds, horzBar, vertBar, indicator, 0, DeferBuffer{}) {
    InitBuffer();
    fileName = fileName.substr(0, kMaxStringLength);
    if (fileName.empty()) return;
    const std::string fullPath = FullPathOf(fileName);
    FilePath.Set(fullPath);
    if (fullPath.size() > kMaxStringLength) {
        // A cut path would name some other file: this one cannot be edited.
        EditorPromptHook(epReadError, &FilePath);
        BufferOK = false;
    } else if (BufferOK) {
        BufferOK = ReadTextFile();
    }
}

FileEditorView::~FileEditorView() {
    FileEditorView::ReleaseBuffer();
}

void FileEditorView::AllocateBuffer() {
    // The block is sized by the first ResizeBuffer; BufferSize stays as it is until then.
    Chars = editmem::NewBuffer(4096);
}

void FileEditorView::ReleaseBuffer() {
    if (Chars != nullptr) editmem::DisposeBuffer(Chars);
}

bool FileEditorView::ResizeBuffer(uint16_t n) {
    uint16_t size;
    if (n == 0) {
        size = 4096;
    } else if (n > 0xF000) {
        size = kMaxBufferSize;
    } else {
        size = static_cast<uint16_t>((n + 4095u) / 4096u * 4096u);
    }
    if (size == BufferSize) return true;
    const auto t = static_cast<uint16_t>(TextLen - CursorOfs + UndoDeleted);
    // Never cut text or saved deletions off (no caller asks for less than it holds).
    if (size < TextLen + UndoDeleted || Chars == nullptr) return false;
    if (size > BufferSize && !editmem::SetBufferSize(Chars, size)) return false;
    std::memmove(Chars + size - t, Chars + BufferSize - t, t);
    if (size < BufferSize) (void)editmem::SetBufferSize(Chars, size);
    BufferSize = size;
    GapSize = static_cast<uint16_t>(BufferSize - TextLen);
    return true;
}

void FileEditorView::RefreshCommands() {
    EditorView::RefreshCommands();
    SetCommandEnabled(cmSaveFile, true);
    SetCommandEnabled(cmSaveFileAs, true);
}

void FileEditorView::HandleEvent(TEvent& event) {
    EditorView::HandleEvent(event);
    if (event.What != evCommand) return;
    if (event.Message.Command == cmSaveFile) {
        ClearEvent(event);
        (void)SaveText();
    } else if (event.Message.Command == cmSaveFileAs) {
        ClearEvent(event);
        (void)SaveTextAs();
    }
}

bool FileEditorView::SaveText() {
    return FilePath.Empty() ? SaveTextAs() : WriteTextFile();
}

bool FileEditorView::SaveTextAs() {
    const FileNameField previous = FilePath;
    const DiskStamp previousOnDisk = OnDisk;
    if (EditorPromptHook(epSaveAs, &FilePath) == cmCancel) {
        FilePath = previous;  // a cancelled dialog leaves the name as it was
        return false;
    }
    if (FilePath.Empty()) {
        // No name given: nothing to write to.
        FilePath = previous;
        return false;
    }
    const std::string fullPath = FullPathOf(FilePath.Get());
    if (fullPath.size() > kMaxStringLength) {
        // Too long to keep: a cut path would name some other file.
        EditorPromptHook(epCreateError, &FilePath);
        FilePath = previous;
        return false;
    }
    FilePath.Set(fullPath);
    // A file this editor has not read: nothing to compare it with. (Its old contents still
    // become its backup.)
    if (FilePath.Get() != previous.Get()) OnDisk = DiskStamp();
    if (!WriteTextFile()) {
        // The name of a file that was never written is not kept: the next save goes where the
        // text came from (or asks again).
        FilePath = previous;
        OnDisk = previousOnDisk;
        return false;
    }
    if (IsClipboardEditor()) {
        // The clipboard can be written to a file but keeps no name.
        FilePath.Set("");
        OnDisk = DiskStamp();
    } else if (Owner != nullptr) {
        Message(Owner, evBroadcast, cmTitleChanged, this);
    }
    return true;
}

bool FileEditorView::Valid(uint16_t command) {
    if (command == cmValid) return BufferOK;
    if (!Dirty) return true;
    const uint16_t reply = FilePath.Empty() ? EditorPromptHook(epSaveUntitled, nullptr)
                                            : EditorPromptHook(epSaveModified, &FilePath);
    switch (reply) {
        case cmYes:
            return SaveText();
        case cmNo:
            Dirty = false;  // the changes are dropped
            return true;
        case cmCancel:
            return false;
        default:
            return true;
    }
}
