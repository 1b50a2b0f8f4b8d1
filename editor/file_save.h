// Replacing a file's contents so that a failure at any step leaves the file, and its backup, as
// they were; and telling whether a file changed on disk since it was read or written.
//
// A file with one link is replaced by renames: the new contents are written to a temporary
// file made exclusively beside it, given the old file's permission bits (and, where the
// process may, its owner and group) and flushed; only then does the old file become the backup
// (replacing an older one) and the temporary file take the name. A file with more than one hard
// link is written in place, so every link sees the new contents, but only after a complete
// copy of the old contents has been written and flushed beside it; that copy becomes the
// backup, and puts the old contents back if the write fails.
//
// The name is never followed: a symbolic link found there is replaced by the new file and
// nothing is written through it.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <string_view>

// What a name refers to as far as telling a change goes: which file, its size and its
// modification time. The name itself is looked at, never a link's target.
struct DiskStamp {
    bool Known = false;  // false: nothing was there (or nothing was looked at)
    dev_t Device = 0;
    ino_t Inode = 0;
    off_t Size = 0;
    int64_t ModifiedSeconds = 0;
    int64_t ModifiedNanoseconds = 0;

    static DiskStamp Of(const struct stat& info);
    bool operator==(const DiskStamp&) const = default;
};

// The stamp of what is at path now (unknown when nothing is).
DiskStamp StampOf(const std::string& path);

enum class SaveStatus {
    kSaved,
    kNotCreated,  // nothing could be made under that name or beside it; nothing changed
    kNotWritten,  // writing or replacing failed; the file and its backup are as they were
};

struct SaveResult {
    SaveStatus Status = SaveStatus::kNotCreated;
    // The file's stamp when this call changed it: saved, or written in place and then put
    // back as it was after a failure (same contents, a new modification time).
    DiskStamp Written;
};

// Makes `contents` the contents of the file at path. With a backup name (not empty, not the
// path itself) the old contents end up there, replacing what it held. A name that exists as
// something other than a regular file or a symbolic link, or a file the process may not write
// to, is not replaced (kNotCreated).
[[nodiscard]] SaveResult SaveFileContents(const std::string& path, std::string_view contents,
                                          const std::string& backup);

// Creates a new file at path, readable and writable by its owner only, and writes contents,
// flushed. Nothing that exists is replaced or followed: a name already taken (even by a symbolic
// link) answers EEXIST. Answers 0, or the errno of the failure; a file that could not be written
// whole is removed again.
[[nodiscard]] int WriteNewFile(const std::string& path, std::string_view contents);
