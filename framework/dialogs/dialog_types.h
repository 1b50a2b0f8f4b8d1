// Stream type ids of the dialogs and their controls, and their registration.
#pragma once

#include <cstdint>

inline constexpr uint16_t idListViewer = 5;
inline constexpr uint16_t idDialog = 10;
inline constexpr uint16_t idInputLine = 11;
inline constexpr uint16_t idButton = 12;
inline constexpr uint16_t idRadioButtons = 14;
inline constexpr uint16_t idCheckBoxes = 15;
inline constexpr uint16_t idListBox = 16;
inline constexpr uint16_t idStaticText = 17;
inline constexpr uint16_t idLabel = 18;
inline constexpr uint16_t idHistory = 19;

// Registers the dialogs' types; calling it again changes nothing.
void RegisterDialogTypes();
