// Constants of the dialogs and their controls.
#pragma once

#include <cstdint>

#include "framework/views/commands.h"

// Button flags.
inline constexpr uint8_t bfNormal = 0x00;
inline constexpr uint8_t bfDefault = 0x01;
inline constexpr uint8_t bfLeftJust = 0x02;
inline constexpr uint8_t bfBroadcast = 0x04;
inline constexpr uint8_t bfGrabFocus = 0x08;

// The broadcasts cmRecordHistory, cmGrabDefault and cmReleaseDefault come with the views.

// Message box flags: one icon (low byte) plus any of the buttons.
inline constexpr uint16_t mfWarning = 0x0000;
inline constexpr uint16_t mfError = 0x0001;
inline constexpr uint16_t mfInformation = 0x0002;
inline constexpr uint16_t mfConfirmation = 0x0003;
inline constexpr uint16_t mfYesButton = 0x0100;
inline constexpr uint16_t mfNoButton = 0x0200;
inline constexpr uint16_t mfOKButton = 0x0400;
inline constexpr uint16_t mfCancelButton = 0x0800;
inline constexpr uint16_t mfYesNoCancel = mfYesButton | mfNoButton | mfCancelButton;
inline constexpr uint16_t mfOKCancel = mfOKButton | mfCancelButton;

// File dialog.
inline constexpr uint16_t fdOKButton = 0x0001;
inline constexpr uint16_t fdOpenButton = 0x0002;
inline constexpr uint16_t fdReplaceButton = 0x0004;
inline constexpr uint16_t fdClearButton = 0x0008;
inline constexpr uint16_t fdHelpButton = 0x0010;
inline constexpr uint16_t fdNoLoadDir = 0x0100;

inline constexpr uint16_t cmFileOpen = 800;
inline constexpr uint16_t cmFileReplace = 801;
inline constexpr uint16_t cmFileClear = 802;
inline constexpr uint16_t cmFileInit = 803;
inline constexpr uint16_t cmChangeDir = 804;
inline constexpr uint16_t cmRevert = 805;
inline constexpr uint16_t cmFileFocused = 806;        // broadcast: the file list moved its focus
inline constexpr uint16_t cmFileDoubleClicked = 807;  // broadcast: an entry of the list was chosen

// Change-directory dialog.
inline constexpr uint16_t cdNormal = 0x0000;
inline constexpr uint16_t cdNoLoadDir = 0x0001;
inline constexpr uint16_t cdHelpButton = 0x0002;

// Colour dialog broadcasts.
inline constexpr uint16_t cmColorForegroundChanged = 71;
inline constexpr uint16_t cmColorBackgroundChanged = 72;
inline constexpr uint16_t cmColorSet = 73;
inline constexpr uint16_t cmNewColorItem = 74;
inline constexpr uint16_t cmNewColorIndex = 75;
inline constexpr uint16_t cmSaveColorIndex = 76;
