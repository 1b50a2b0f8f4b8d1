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

// The application palettes: colour, black-and-white and monochrome, 135 entries each: the
// framework's 127 standard entries and 8 for the help window. Writable: the colours dialog edits
// the active one in place.
extern TPalette AppPalettes[3];
// Entries 1-127 from the framework's standard palettes, 128-135 the help window's.
void ResetAppPalettes();
