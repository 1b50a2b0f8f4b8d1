/*
 * Turns the positional arguments into StartupParams and looks for files along a directory list,
 * checking each candidate with stat.
 */
#include "app/command_line.h"

#include <sys/stat.h>

namespace {

std::string Cut(const std::string& text) {
    return text.substr(0, kMaxStringLength);
}

bool IsPlainFile(const std::string& path) {
    struct stat info {};
    return !path.empty() && stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

}  // namespace

StartupParams ParseCommandLine(const std::vector<std::string>& args) {
    StartupParams params;
    if (args.empty()) {
        params.OpenMask = "*.*";
        params.SkipAbout = "N";
        return params;
    }
    params.HasParameters = true;
    // A missing position reads as empty: with two arguments, StartFile, ListFile and SkipAbout
    // stay empty.
    auto arg = [&](size_t i) { return i < args.size() ? Cut(args[i]) : std::string(); };
    params.HomeDir = arg(0);
    params.OpenMask = arg(1);
    params.StartFile = arg(2);
    params.ListFile = arg(3);
    params.SkipAbout = arg(4).substr(0, 1);
    if (params.OpenMask == "NUL") params.OpenMask = "*.*";
    if (params.StartFile == "NUL") params.StartFile.clear();
    return params;
}

std::string FindOnPath(const std::string& name, const std::string& dirList) {
    if (name.empty()) return {};
    if (IsPlainFile(name)) return name;
    size_t start = 0;
    // The <= lets the entry after a final ';' be read; an empty list gives one empty entry, which
    // is skipped. For name x and the list a;b/ the candidates are a/x, then b/x.
    while (start <= dirList.size()) {
        size_t end = dirList.find(';', start);
        if (end == std::string::npos) end = dirList.size();
        std::string dir = dirList.substr(start, end - start);
        if (!dir.empty()) {
            std::string candidate = dir.back() == '/' ? dir + name : dir + "/" + name;
            if (IsPlainFile(candidate)) return candidate;
        }
        start = end + 1;
    }
    return {};
}
