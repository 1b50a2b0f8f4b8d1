/*
 * Builds and splits POSIX paths with string work plus getcwd, stat and realpath. FExpand joins a
 * relative path to base and removes "." and ".." itself. It asks the file system to resolve links
 * only when the result is an existing regular file. SplitPath and WithSlash only work on strings,
 * and IsDirectory only queries stat.
 */
#include "framework/system/paths.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

std::string CurrentDirectory() {
    char buffer[PATH_MAX];
    // When getcwd fails, for example because the path does not fit in PATH_MAX, the answer is the
    // root.
    if (getcwd(buffer, sizeof buffer) == nullptr) return "/";
    return WithSlash(buffer);
}

std::string WithSlash(std::string path) {
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

std::string FExpand(std::string_view path, const std::string& base) {
    std::string full =
        (!path.empty() && path[0] == '/') ? std::string(path) : WithSlash(base) + std::string(path);
    // Remove ".", ".." and empty components.
    std::vector<std::string> parts;
    size_t start = 0;
    // The <= also takes the text after the last slash. For "/x/a/../b" the parts go x, a, back to
    // x at "..", then b, giving "/x/b". A ".." at the root is dropped.
    while (start <= full.size()) {
        size_t end = full.find('/', start);
        if (end == std::string::npos) end = full.size();
        std::string part = full.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(std::move(part));
        }
        start = end + 1;
    }
    std::string result;
    for (const std::string& part : parts) result += "/" + part;
    if (result.empty()) result = "/";
    // A trailing slash given by the caller is put back at the end, unless the result is the root
    // itself.
    bool endsInSlash = !path.empty() && path.back() == '/' && result != "/";
    struct stat info {};
    if (stat(result.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
        char resolved[PATH_MAX];
        if (realpath(result.c_str(), resolved) != nullptr) result = resolved;
    }
    if (endsInSlash) result += '/';
    return result;
}

// The directory keeps its slash: "/a/b.txt" gives "/a/" and "b.txt". A path with no slash gives an
// empty directory.
void SplitPath(std::string_view path, std::string& directory, std::string& name) {
    size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) {
        directory.clear();
        name = std::string(path);
    } else {
        directory = std::string(path.substr(0, slash + 1));
        name = std::string(path.substr(slash + 1));
    }
}

bool IsDirectory(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}
