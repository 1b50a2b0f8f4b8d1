// File names for the file and change-directory dialogs: wildcard matching, directory listing
// and path handling on a POSIX file system.
//
// Wildcards use "*" and "?" and match case-insensitively; "*.*" matches every name, with or
// without a dot. Names starting with "." are hidden unless the wildcard itself starts with ".".
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

// True when name matches the wildcard (case-insensitive; "*.*" matches all).
bool WildcardMatch(std::string_view wildcard, std::string_view name);
// True when a wildcard contains "*" or "?".
bool HasWildcards(std::string_view text);

struct TSearchRec {
    std::string Name;
    bool IsDirectory = false;
    int64_t Size = 0;
    std::time_t Time = 0;
};

// The entries of a directory for the file dialog: the files that match the wildcard, sorted by
// name, then the subdirectories (hidden ones only when the wildcard starts with "."), sorted,
// and ".." unless the directory is "/". A directory that cannot be read gives only "..".
std::vector<TSearchRec> ReadDirectory(const std::string& directory, std::string_view wildcard);
// The subdirectories of a directory, sorted, hidden ones left out.
std::vector<std::string> ReadSubdirectories(const std::string& directory);

// The current directory, ending in "/".
std::string CurrentDirectory();
// The absolute form of a path relative to base (a directory ending in "/"), with "." and ".."
// removed and no doubled "/". An existing file's symbolic links are resolved.
std::string FExpand(std::string_view path, const std::string& base);
// Splits a path into its directory (ending in "/") and its last component.
void SplitPath(std::string_view path, std::string& directory, std::string& name);
// True when path names an existing directory.
bool IsDirectory(const std::string& path);
// Adds a trailing "/" unless there is one.
std::string WithSlash(std::string path);
