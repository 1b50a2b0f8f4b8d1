// Stream type ids of the help file's records and their registration.
#pragma once

#include <cstdint>

inline constexpr uint16_t idHelpPage = 10000;
inline constexpr uint16_t idHelpIndexTable = 10001;

// Registers HelpPage and HelpIndexTable. Called once at start-up, before any help file is read;
// calling it again changes nothing.
void RegisterHelpTypes();
