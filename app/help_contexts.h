// Help contexts of the menus, dialogs and accessories: they choose the status line's items, its
// hint and the help page that F1 shows.
#pragma once

#include <cstdint>

// These numbers run from 1000 upward with gaps. Each must differ from the others, since one value
// selects both the status line's items and the help page shown.
inline constexpr uint16_t hcSystemMenu = 1000;
inline constexpr uint16_t hcAsciiTable = 1001;
inline constexpr uint16_t hcCalculator = 1002;
inline constexpr uint16_t hcCalendar = 1003;
inline constexpr uint16_t hcFileMenu = 1004;
inline constexpr uint16_t hcOpenFile = 1005;
inline constexpr uint16_t hcNewFile = 1006;
inline constexpr uint16_t hcSaveFile = 1007;
inline constexpr uint16_t hcSaveFileAs = 1008;
inline constexpr uint16_t hcSaveAllFiles = 1009;
inline constexpr uint16_t hcChangeDirectory = 1010;
inline constexpr uint16_t hcShellToDos = 1011;
inline constexpr uint16_t hcExitEditor = 1012;
// This context belongs to the change-directory dialog and is kept apart from hcChangeDirectory;
// hcMouseDialog and hcColorDialog stand the same way beside their settings items.
inline constexpr uint16_t hcChangeDirDialog = 1019;
inline constexpr uint16_t hcEditMenu = 1020;
inline constexpr uint16_t hcUndoEdit = 1021;
inline constexpr uint16_t hcCutText = 1022;
inline constexpr uint16_t hcCopyText = 1023;
inline constexpr uint16_t hcPasteText = 1024;
inline constexpr uint16_t hcShowClipboard = 1025;
inline constexpr uint16_t hcSearchMenu = 1027;
inline constexpr uint16_t hcFindText = 1028;
inline constexpr uint16_t hcReplaceText = 1029;
inline constexpr uint16_t hcRepeatSearch = 1030;
inline constexpr uint16_t hcWindowMenu = 1031;
inline constexpr uint16_t hcResizeWindow = 1032;
inline constexpr uint16_t hcZoomWindow = 1033;
inline constexpr uint16_t hcTileWindows = 1034;
inline constexpr uint16_t hcCascadeWindows = 1035;
inline constexpr uint16_t hcNextWindow = 1036;
inline constexpr uint16_t hcPrevWindow = 1037;
inline constexpr uint16_t hcCloseWindow = 1038;
inline constexpr uint16_t hcCloseAllWindows = 1039;
inline constexpr uint16_t hcToggleVideo = 1040;
inline constexpr uint16_t hcDefaultMenu = 1041;
inline constexpr uint16_t hcMouseSettings = 1042;
inline constexpr uint16_t hcColorSettings = 1043;
inline constexpr uint16_t hcSaveDesktop = 1044;
inline constexpr uint16_t hcRetrieveDesktop = 1045;
inline constexpr uint16_t hcMouseDialog = 1046;
inline constexpr uint16_t hcColorDialog = 1047;
inline constexpr uint16_t hcReferenceMenu = 1048;
// These are the three Reference pages. ShowReferenceHelp maps cmRefTessel to hcRefTessel and
// cmRefHypertessel to hcRefHypertessel, and any other command to hcRefBoth; the page then stays as
// the desktop's context.
inline constexpr uint16_t hcRefTessel = 1049;
inline constexpr uint16_t hcRefHypertessel = 1050;
inline constexpr uint16_t hcRefBoth = 1051;
