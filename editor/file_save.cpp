#include "editor/file_save.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace {

// The longest part of a file's name used in the name of a temporary file beside it, so that
// the temporary name stays within the system's limit of 255 bytes per component.
constexpr size_t kTempStemLength = 200;
constexpr size_t kCopyChunk = 16 * 1024;

// Owns a file descriptor and closes it when it goes.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return fd_; }
    bool Open() const { return fd_ >= 0; }
    // Closes now and answers whether closing succeeded.
    [[nodiscard]] bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

  private:
    int fd_;
};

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

// Copies everything from `from` (at its current offset) to `to`; false on any failure.
bool CopyAll(int from, int to) {
    char chunk[kCopyChunk];
    for (;;) {
        const ssize_t n = ::read(from, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        if (!WriteAll(to, chunk, static_cast<size_t>(n))) return false;
    }
}

mode_t CurrentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// Creates an empty file, readable and writable by its owner only, under a new hidden name
// beside path (".name.kdx-XXXXXX"), never reusing an existing name. Answers its descriptor
// (negative on failure) and its name.
int CreateTempBeside(const std::string& path, std::string& tempName) {
    const size_t slash = path.rfind('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    tempName.assign(path, 0, nameStart);
    tempName.push_back('.');
    tempName.append(path, nameStart, kTempStemLength);
    tempName.append(".kdx-XXXXXX");
    return ::mkostemp(tempName.data(), O_CLOEXEC);
}

// Gives the file the owner and group of `like` where the process may (only root can give a
// file away; a member of the group can still set the group), then its permission bits. The
// bits come last because a change of owner clears the set-user-ID and set-group-ID bits.
void TakeOwnerAndMode(int fd, const struct stat& like) {
    struct stat own {};
    if (::fstat(fd, &own) == 0 && (own.st_uid != like.st_uid || own.st_gid != like.st_gid)) {
        if (::fchown(fd, like.st_uid, like.st_gid) != 0) (void)::fchown(fd, -1, like.st_gid);
    }
    (void)::fchmod(fd, like.st_mode & 07777);
}

// Makes the renames in the file's directory durable; a failure only weakens that promise.
void SyncDirectoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    Descriptor fd(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Open()) (void)::fsync(fd.Get());
}

// Writes contents to a new temporary file and renames it over path. `old` is the file being
// replaced, or null when there is none (nothing there, or a symbolic link, which is replaced
// but neither followed nor kept as the backup).
SaveResult SaveByRename(const std::string& path, const struct stat* old, std::string_view contents,
                        const std::string& backup) {
    std::string tempName;
    Descriptor fd(CreateTempBeside(path, tempName));
    if (!fd.Open()) return {SaveStatus::kNotCreated, {}};
    if (old != nullptr) {
        TakeOwnerAndMode(fd.Get(), *old);
    } else {
        (void)::fchmod(fd.Get(), 0666 & ~CurrentUmask());
    }
    struct stat written {};
    bool ok = WriteAll(fd.Get(), contents.data(), contents.size()) && ::fsync(fd.Get()) == 0 &&
              ::fstat(fd.Get(), &written) == 0;
    ok = fd.Close() && ok;
    if (!ok) {
        (void)::unlink(tempName.c_str());
        return {SaveStatus::kNotWritten, {}};
    }
    // A backup that cannot be made is no reason to refuse the save.
    const bool backedUp = old != nullptr && !backup.empty() && backup != path &&
                          ::rename(path.c_str(), backup.c_str()) == 0;
    if (::rename(tempName.c_str(), path.c_str()) != 0) {
        if (backedUp) (void)::rename(backup.c_str(), path.c_str());
        (void)::unlink(tempName.c_str());
        return {SaveStatus::kNotWritten, {}};
    }
    SyncDirectoryOf(path);
    return {SaveStatus::kSaved, DiskStamp::Of(written)};
}

// Writes contents at the start of fd, cuts the file there and flushes it.
bool Overwrite(int fd, std::string_view contents, struct stat& written) {
    return ::lseek(fd, 0, SEEK_SET) == 0 && WriteAll(fd, contents.data(), contents.size()) &&
           ::ftruncate(fd, static_cast<off_t>(contents.size())) == 0 && ::fsync(fd) == 0 &&
           ::fstat(fd, &written) == 0;
}

// Puts the copy's contents back into fd after a failed write.
bool Restore(int fd, const std::string& copyName, struct stat& restored) {
    Descriptor copy(::open(copyName.c_str(), O_RDONLY | O_CLOEXEC));
    off_t end = 0;
    return copy.Open() && ::lseek(fd, 0, SEEK_SET) == 0 && CopyAll(copy.Get(), fd) &&
           (end = ::lseek(fd, 0, SEEK_CUR)) >= 0 && ::ftruncate(fd, end) == 0 && ::fsync(fd) == 0 &&
           ::fstat(fd, &restored) == 0;
}

// Writes contents into the existing file itself, which has other hard links, after a flushed
// copy of its old contents has been made beside it.
SaveResult SaveInPlace(const std::string& path, const struct stat& old, std::string_view contents,
                       const std::string& backup) {
    Descriptor file(::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC));
    if (!file.Open()) return {SaveStatus::kNotCreated, {}};
    std::string copyName;
    Descriptor copy(CreateTempBeside(path, copyName));
    if (!copy.Open()) return {SaveStatus::kNotCreated, {}};
    TakeOwnerAndMode(copy.Get(), old);
    bool copied = CopyAll(file.Get(), copy.Get()) && ::fsync(copy.Get()) == 0;
    copied = copy.Close() && copied;
    if (!copied) {
        (void)::unlink(copyName.c_str());
        return {SaveStatus::kNotWritten, {}};
    }
    struct stat written {};
    if (!Overwrite(file.Get(), contents, written)) {
        // The copy is the only whole version left until it has been put back.
        struct stat restored {};
        if (!Restore(file.Get(), copyName, restored)) return {SaveStatus::kNotWritten, {}};
        (void)::unlink(copyName.c_str());
        return {SaveStatus::kNotWritten, DiskStamp::Of(restored)};
    }
    (void)file.Close();  // flushed already
    if (backup.empty() || backup == path || ::rename(copyName.c_str(), backup.c_str()) != 0) {
        (void)::unlink(copyName.c_str());
    }
    SyncDirectoryOf(path);
    return {SaveStatus::kSaved, DiskStamp::Of(written)};
}

}  // namespace

DiskStamp DiskStamp::Of(const struct stat& info) {
    DiskStamp stamp;
    stamp.Known = true;
    stamp.Device = info.st_dev;
    stamp.Inode = info.st_ino;
    stamp.Size = info.st_size;
    stamp.ModifiedSeconds = info.st_mtim.tv_sec;
    stamp.ModifiedNanoseconds = info.st_mtim.tv_nsec;
    return stamp;
}

DiskStamp StampOf(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return {};
    return DiskStamp::Of(info);
}

SaveResult SaveFileContents(const std::string& path, std::string_view contents,
                            const std::string& backup) {
    struct stat old {};
    if (::lstat(path.c_str(), &old) != 0) {
        if (errno != ENOENT) return {SaveStatus::kNotCreated, {}};
        return SaveByRename(path, nullptr, contents, backup);
    }
    if (S_ISLNK(old.st_mode)) return SaveByRename(path, nullptr, contents, backup);
    // Never a directory, a device or a pipe, and never a file the user has made read-only.
    if (!S_ISREG(old.st_mode) || ::access(path.c_str(), W_OK) != 0) {
        return {SaveStatus::kNotCreated, {}};
    }
    if (old.st_nlink > 1) return SaveInPlace(path, old, contents, backup);
    return SaveByRename(path, &old, contents, backup);
}

int WriteNewFile(const std::string& path, std::string_view contents) {
    Descriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!fd.Open()) return errno;
    int error = 0;
    if (!WriteAll(fd.Get(), contents.data(), contents.size()) || ::fsync(fd.Get()) != 0) {
        error = errno;
    }
    if (!fd.Close() && error == 0) error = errno;
    if (error != 0) {
        (void)::unlink(path.c_str());
        return error;
    }
    SyncDirectoryOf(path);
    return 0;
}
