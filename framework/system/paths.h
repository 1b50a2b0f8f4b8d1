// Paths on a POSIX file system: the current directory, full paths and their parts. Used by the
// file dialogs, the editor's files and the application's start-up.
#pragma once

#include <string>
#include <string_view>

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
