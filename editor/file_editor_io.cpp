// Reading and writing a FileEditorView's file: the kind of line ends, the size limit, and the
// question before overwriting a file that someone else has changed. How the old contents are
// kept while saving is file_save.cpp's.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "editor/file_editor_view.h"
#include "editor/search.h"
#include "framework/system/paths.h"

std::string BackupNameOf(std::string_view path) {
    const size_t slash = path.rfind('/');
    const size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    const size_t dot = path.rfind('.');
    std::string_view stem = path;
    if (dot != std::string_view::npos && dot > nameStart) stem = path.substr(0, dot);
    std::string backup(stem);
    backup.append(".BAK");
    return backup;
}

std::string FullPathOf(std::string_view name) {
    return FExpand(name, CurrentDirectory());
}

namespace {

// Reads exactly count bytes; false on a failure or a short file.
bool ReadAll(int fd, char* bytes, size_t count) {
    while (count > 0) {
        const ssize_t n = ::read(fd, bytes, count);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        count -= static_cast<size_t>(n);
    }
    return true;
}

// A Linux text file as the editor holds it: every LF preceded by a CR.
std::string WithCrLf(const std::string& file) {
    std::string text;
    text.reserve(file.size() + static_cast<size_t>(std::count(file.begin(), file.end(), '\n')));
    for (char c : file) {
        if (c == '\n') text.push_back('\r');
        text.push_back(c);
    }
    return text;
}

// The editor's text as a Linux text file: every CR LF turned into LF; a lone CR or LF stays.
std::string WithLf(std::string_view text) {
    std::string file;
    file.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        file.push_back(text[i]);
    }
    return file;
}

}  // namespace

bool FileEditorView::ReadTextFile() {
    bool result = false;
    std::string text;
    const std::string path = FilePath.Get();
    // Non-blocking, so that a name that turns out to be a pipe cannot hang the editor.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        EditorPromptHook(epReadError, &FilePath);
    } else if (info.st_size > kMaxBufferSize) {
        EditorPromptHook(epNoMemory, nullptr);
    } else {
        text.resize(static_cast<size_t>(info.st_size));
        if (!ReadAll(fd, text.data(), text.size())) {
            EditorPromptHook(epReadError, &FilePath);
        } else {
            ByteForByte = text.find('\r') != std::string::npos;
            if (!ByteForByte) text = WithCrLf(text);
            // The limit holds for the text in memory, which a Linux file's line ends enlarge.
            if (text.size() > kMaxBufferSize || !ResizeBuffer(static_cast<uint16_t>(text.size()))) {
                EditorPromptHook(epNoMemory, nullptr);
            } else {
                std::memcpy(Chars + BufferSize - text.size(), text.data(), text.size());
                OnDisk = DiskStamp::Of(info);
                result = true;
            }
        }
    }
    if (fd >= 0) ::close(fd);
    ResetText(result ? static_cast<uint16_t>(text.size()) : 0);
    return result;
}

std::string FileEditorView::FileImage() const {
    std::string text(Chars, CursorOfs);
    text.append(Chars + CursorOfs + GapSize, TextLen - CursorOfs);
    return ByteForByte ? text : WithLf(text);
}

bool FileEditorView::WriteTextFile() {
    const std::string path = FilePath.Get();
    if (OnDisk.Known) {
        // Someone else's version is not overwritten unasked; a file that has gone is simply
        // written again.
        const DiskStamp now = StampOf(path);
        if (now.Known && now != OnDisk && EditorPromptHook(epChangedOnDisk, &FilePath) != cmYes) {
            return false;
        }
    }
    const std::string text = FileImage();
    const std::string backup = (EditorOptions & eoBackups) ? BackupNameOf(path) : std::string();
    const SaveResult saved = SaveFileContents(path, text, backup);
    if (saved.Written.Known) OnDisk = saved.Written;
    switch (saved.Status) {
        case SaveStatus::kSaved:
            break;
        case SaveStatus::kNotCreated:
            EditorPromptHook(epCreateError, &FilePath);
            return false;
        case SaveStatus::kNotWritten:
            EditorPromptHook(epWriteError, &FilePath);
            return false;
    }
    Dirty = false;
    RequestUpdate(updCursor);  // the indicator drops its modified mark
    return true;
}
