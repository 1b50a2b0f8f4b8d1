// Reading and writing a FileEditorView's file.
//
// Saving never loses the old contents:
//   - with eoBackups set, the old file is renamed to its backup before the new one is created,
//     so a failed create or write leaves the old contents in the backup;
//   - otherwise (and for a file whose backup name is its own name, such as X.BAK, or when the
//     rename is refused) the new contents go to a temporary file beside the old one, which
//     replaces it only once completely written; only when no temporary file can be created
//     there (a directory we may not write to) is the old file overwritten in place.
// The new file keeps the old one's permission bits and is flushed to disk (fsync) before it is
// closed. A file that exists but cannot be written to, or a path that names something other
// than a regular file, is reported as a create error and nothing on disk changes.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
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

// Writes all count bytes; false on any failure.
bool WriteAll(int fd, const char* bytes, size_t count) {
    while (count > 0) {
        const ssize_t n = ::write(fd, bytes, count);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes += n;
        count -= static_cast<size_t>(n);
    }
    return true;
}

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

// The two halves of the text, written, flushed to disk and closed; false if any step failed.
// The descriptor is closed in every case.
bool WriteAndClose(int fd, const char* before, size_t beforeLen, const char* after,
                   size_t afterLen) {
    bool ok = WriteAll(fd, before, beforeLen) && WriteAll(fd, after, afterLen);
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    return ok;
}

}  // namespace

bool FileEditorView::ReadTextFile() {
    bool result = false;
    uint16_t length = 0;
    const std::string path = FilePath.Get();
    // Non-blocking, so that a name that turns out to be a pipe cannot hang the editor.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat info {};
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        EditorPromptHook(epReadError, &FilePath);
    } else if (info.st_size > MaxBufferSize || !ResizeBuffer(static_cast<uint16_t>(info.st_size))) {
        EditorPromptHook(epNoMemory, nullptr);
    } else {
        const auto size = static_cast<uint16_t>(info.st_size);
        if (!ReadAll(fd, Chars + BufferSize - size, size)) {
            EditorPromptHook(epReadError, &FilePath);
        } else {
            result = true;
            length = size;
        }
    }
    if (fd >= 0) ::close(fd);
    ResetText(length);
    return result;
}

bool FileEditorView::WriteTextFile() {
    std::string path = FilePath.Get();
    struct stat old {};
    bool exists = ::lstat(path.c_str(), &old) == 0;
    if (exists && S_ISLNK(old.st_mode)) {
        // A link made since the name was expanded: write through it to its target.
        path = FullPathOf(path);
        exists = ::lstat(path.c_str(), &old) == 0;
    }
    // Only a regular file we may write to is replaced: never a directory, a device or a pipe,
    // and never a file the user has made read-only.
    if (exists && (!S_ISREG(old.st_mode) || ::access(path.c_str(), W_OK) != 0)) {
        EditorPromptHook(epCreateError, &FilePath);
        return false;
    }
    const mode_t mode = exists ? (old.st_mode & 07777) : 0666;

    bool movedAway = false;
    if (exists && (EditorOptions & eoBackups)) {
        const std::string backup = BackupNameOf(path);
        // A file named like its own backup (X.BAK) has no backup: it is never deleted first.
        if (backup != path) {
            (void)::unlink(backup.c_str());
            movedAway = ::rename(path.c_str(), backup.c_str()) == 0;
        }
    }

    const char* before = Chars;
    const size_t beforeLen = CursorOfs;
    const char* after = Chars + CursorOfs + GapSize;
    const size_t afterLen = static_cast<size_t>(TextLen - CursorOfs);

    bool written = false;
    if (!exists || movedAway) {
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
        if (fd < 0) {
            EditorPromptHook(epCreateError, &FilePath);
            return false;
        }
        if (exists) (void)::fchmod(fd, mode);  // the umask does not narrow the old bits
        written = WriteAndClose(fd, before, beforeLen, after, afterLen);
    } else {
        // A hidden name beside the file: ".name.kdx-XXXXXX".
        const size_t slash = path.rfind('/');
        const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
        std::string temp(path, 0, nameStart);
        temp.push_back('.');
        temp.append(path, nameStart, std::string::npos);
        temp.append(".kdx-XXXXXX");
        const int tempFd = ::mkstemp(temp.data());
        if (tempFd >= 0) {
            (void)::fchmod(tempFd, mode);
            written = WriteAndClose(tempFd, before, beforeLen, after, afterLen) &&
                      ::rename(temp.c_str(), path.c_str()) == 0;
            if (!written) (void)::unlink(temp.c_str());
        } else {
            const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
            if (fd < 0) {
                EditorPromptHook(epCreateError, &FilePath);
                return false;
            }
            written = WriteAndClose(fd, before, beforeLen, after, afterLen);
        }
    }
    if (!written) {
        EditorPromptHook(epWriteError, &FilePath);
        return false;
    }
    Dirty = false;
    RequestUpdate(updCursor);  // the indicator drops its modified mark
    return true;
}
