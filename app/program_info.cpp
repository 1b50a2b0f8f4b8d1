/*
 * Decides from the parameter list alone whether the program only prints its usage or its version
 * text. Otherwise it leaves the list to be read as the positional command line.
 */
#include "app/program_info.h"

namespace {

constexpr const char* kUsage =
    "Usage: kdxedit [HOMEDIR [WILDCARD [FILE [LISTFILE [Y]]]]]\n"
    "       kdxedit --help | --version\n"
    "\n"
    "KDX Editor: a full-screen, multi-window text editor for programmers.\n"
    "\n"
    "  HOMEDIR   the home directory, ending in \"/\": the help file KDXHELP.HLP is read\n"
    "            from there, and the desktop file KDXEDIT.DSK is looked for there after\n"
    "            the current directory\n"
    "  WILDCARD  what the Open dialog lists; NUL stands for *.*\n"
    "  FILE      the file to edit at start; NUL or empty opens an untitled window\n"
    "  LISTFILE  a text file naming files to edit, one a line\n"
    "  Y         a fifth parameter starting with Y skips the About box\n"
    "\n"
    "With no parameters the desktop file is looked for in the current directory\n"
    "only, the About box shows and no window opens. The kdx command starts the\n"
    "editor with a home directory of your own; see kdx(1) and kdxedit(1).\n";

}  // namespace

std::optional<std::string> ProgramInfo(const std::vector<std::string>& args) {
    // With no parameters or with two or more, nothing is an option. So `kdxedit --help X` is read
    // as a positional command line.
    if (args.size() != 1) return std::nullopt;
    if (args[0] == "--help") return std::string(kUsage);
    // The version line ends in a newline because it is printed exactly as returned.
    if (args[0] == "--version")
        return std::string("kdxedit (KDX Editor) ") + kProgramVersion + "\n";
    // A single parameter that is neither word is taken as HOMEDIR.
    return std::nullopt;
}
