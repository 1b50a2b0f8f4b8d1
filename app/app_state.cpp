/*
 * Defines the start-up settings and help re-entry flags declared in the header, and fills the
 * program's palettes.
 */
#include "app/app_state.h"

#include "framework/views/app_palettes.h"
#include "framework/views/program.h"

std::string HomeDir;
std::string OpenMask;
std::string StartFile;
std::string ListFile;
std::string SkipAbout;
std::string DesktopPath;
bool ContextHelpBusy = false;
bool ReferenceHelpBusy = false;

namespace {

// Entries 128-135 of each palette: the help window's colours.
constexpr uint8_t kHelpColors[3][8] = {
    {0x37, 0x3F, 0x3A, 0x13, 0x13, 0x30, 0x3E, 0x1E},
    {0x07, 0x0F, 0x07, 0x70, 0x70, 0x07, 0x0F, 0x70},
    {0x07, 0x0F, 0x07, 0x70, 0x70, 0x07, 0x0F, 0x70},
};

}  // namespace

void InitAppPalettes(TProgram& program) {
    for (uint16_t choice = 0; choice < 3; ++choice) {
        const TPalette& standard = StandardAppPalette(choice);
        TPalette& palette = program.Palette(choice);
        palette.Resize(kProgramPaletteSize);
        // Entries are numbered from 1. Each of the three palette choices gets the standard
        // entries, then entries 128 to 135 take that choice's row of kHelpColors.
        for (int i = 1; i <= kAppPaletteSize; ++i) palette.Set(i, standard.At(i));
        for (int i = 0; i < 8; ++i) palette.Set(128 + i, kHelpColors[choice][i]);
    }
}
