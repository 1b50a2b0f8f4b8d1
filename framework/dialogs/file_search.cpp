#include "framework/dialogs/file_search.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>

namespace {

char Lower(char ch) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
}

// Iterative glob match with backtracking to the last "*": linear in practice, no recursion.
bool Glob(std::string_view pattern, std::string_view name) {
    size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || Lower(pattern[p]) == Lower(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

bool Hidden(std::string_view name, std::string_view wildcard) {
    return !name.empty() && name[0] == '.' && (wildcard.empty() || wildcard[0] != '.');
}

}  // namespace

bool WildcardMatch(std::string_view wildcard, std::string_view name) {
    if (wildcard == "*.*") return true;
    return Glob(wildcard, name);
}

bool HasWildcards(std::string_view text) {
    return text.find_first_of("*?") != std::string_view::npos;
}

std::vector<TSearchRec> ReadDirectory(const std::string& directory, std::string_view wildcard) {
    std::vector<TSearchRec> files;
    std::vector<TSearchRec> dirs;
    std::string dir = WithSlash(directory);
    if (DIR* handle = opendir(dir.c_str())) {
        while (dirent* entry = readdir(handle)) {
            std::string name = entry->d_name;
            if (name == "." || name == "..") continue;
            struct stat info {};
            if (stat((dir + name).c_str(), &info) != 0) continue;  // dangling link
            TSearchRec rec{name, S_ISDIR(info.st_mode), static_cast<int64_t>(info.st_size),
                           info.st_mtime};
            if (rec.IsDirectory) {
                if (!Hidden(name, wildcard)) dirs.push_back(std::move(rec));
            } else if (!Hidden(name, wildcard) && WildcardMatch(wildcard, name)) {
                files.push_back(std::move(rec));
            }
        }
        closedir(handle);
    }
    auto byName = [](const TSearchRec& a, const TSearchRec& b) { return a.Name < b.Name; };
    std::sort(files.begin(), files.end(), byName);
    std::sort(dirs.begin(), dirs.end(), byName);
    for (TSearchRec& d : dirs) files.push_back(std::move(d));
    if (dir != "/") files.push_back(TSearchRec{"..", true, 0, 0});
    return files;
}

std::vector<std::string> ReadSubdirectories(const std::string& directory) {
    std::vector<std::string> result;
    for (TSearchRec& rec : ReadDirectory(directory, "")) {
        if (rec.IsDirectory && rec.Name != "..") result.push_back(std::move(rec.Name));
    }
    return result;
}

std::string CurrentDirectory() {
    char buffer[PATH_MAX];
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
    bool endsInSlash = !path.empty() && path.back() == '/' && result != "/";
    struct stat info {};
    if (stat(result.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
        char resolved[PATH_MAX];
        if (realpath(result.c_str(), resolved) != nullptr) result = resolved;
    }
    if (endsInSlash) result += '/';
    return result;
}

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
