/*
 * Implements the wildcard matching and directory listing declared in the header. WildcardMatch
 * short-circuits "*.*" and otherwise runs a case-insensitive glob. ReadDirectory stats each entry,
 * separates files from directories, filters both by the hidden-name rule and filters files also by
 * the wildcard, then sorts each group and joins them. ReadSubdirectories calls ReadDirectory with
 * an empty wildcard, which matches no non-empty file name, so only directories pass.
 */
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
    // After a mismatch past a "*", the star absorbs one more name character and matching resumes
    // just after it. For example, "a*c" against "abbc" fails at name index 1, retries from index 2
    // and then 3, where "c" matches.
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
    // Only trailing stars may be left in the pattern, and the loop above skips them, so "ab*"
    // matches "ab".
    return p == pattern.size();
}

bool Hidden(std::string_view name, std::string_view wildcard) {
    return !name.empty() && name[0] == '.' && (wildcard.empty() || wildcard[0] != '.');
}

}  // namespace

bool WildcardMatch(std::string_view wildcard, std::string_view name) {
    // Glob alone would reject names without a dot, such as "README", for this pattern.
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
            // stat follows symbolic links, so a link to a directory is listed as a directory.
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
    // Comparison is byte-wise, so upper-case names sort first: "Zeta" comes before "alpha".
    auto byName = [](const TSearchRec& a, const TSearchRec& b) { return a.Name < b.Name; };
    std::sort(files.begin(), files.end(), byName);
    std::sort(dirs.begin(), dirs.end(), byName);
    for (TSearchRec& d : dirs) files.push_back(std::move(d));
    // Added after the sorts so it always ends the list; it is the only entry when opendir fails,
    // except at "/".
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
