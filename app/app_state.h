// The application's module state: the start-up settings from the command line and the help
// windows' re-entry guards. One instance each, alive for the whole run.
#pragma once

#include <string>

#include "framework/views/palette.h"

extern std::string HomeDir;
extern std::string OpenMask;
extern std::string StartFile;
extern std::string ListFile;
extern std::string SkipAbout;
// Where the desktop file was found at start-up; empty when it was not.
extern std::string DesktopPath;
extern bool ContextHelpBusy;
extern bool ReferenceHelpBusy;

// The number of entries of each of the program's palettes: the framework's standard entries and
// the help window's 8.
inline constexpr int kProgramPaletteSize = 135;

class TProgram;
// Makes the program's palettes the application palettes: 135 entries each, the framework's 127
// standard entries and 8 for the help window (128-135).
void InitAppPalettes(TProgram& program);
