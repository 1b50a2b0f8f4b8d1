// File names for the file and change-directory dialogs: wildcard matching and directory
// listing on a POSIX file system (paths themselves: framework/system/paths.h).
//
// Wildcards use "*" and "?" and match case-insensitively; "*.*" matches every name, with or
// without a dot. Names starting with "." are hidden unless the wildcard itself starts with ".".
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "framework/system/paths.h"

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
