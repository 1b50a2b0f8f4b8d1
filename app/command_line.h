// The five positional command-line parameters and the rules that turn them into start-up settings.
#pragma once

#include <string>
#include <vector>

#include "framework/streams/stream.h"

struct StartupParams {
    bool HasParameters = false;  // at least one parameter was given
    std::string HomeDir;         // where the desktop file is searched; prefix of the help file
    std::string OpenMask;        // the Open dialog's wildcard
    std::string StartFile;       // the file to edit
    std::string ListFile;        // a text file naming files to edit
    std::string SkipAbout;       // "Y" suppresses the About box
};

// Reads the parameters (without the program name). With none: OpenMask "*.*", SkipAbout "N",
// everything else empty. With some: parameters 1-4 cut to kMaxStringLength (missing ones empty),
// SkipAbout the first character of parameter 5; OpenMask "NUL" becomes "*.*" and StartFile "NUL"
// becomes empty (both case-sensitive).
StartupParams ParseCommandLine(const std::vector<std::string>& args);

// Searches for a file: the name itself (relative to the current directory), then each entry of a
// ";"-separated directory list, joined to the name with "/" unless the entry already ends in "/".
// A candidate counts only if it exists and is not a directory. Answers the first that counts, or
// the empty string. Empty entries of the list are skipped.
std::string FindOnPath(const std::string& name, const std::string& dirList);
