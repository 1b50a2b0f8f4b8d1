// The application's own command codes. The framework's (cmQuit, cmClose ...) live with the
// framework, the editor's (cmSaveFile, cmFindText ...) with the editor.
#pragma once

#include <cstdint>

inline constexpr uint16_t cmShowClipboard = 100;
inline constexpr uint16_t cmToggleVideo = 101;
inline constexpr uint16_t cmAsciiTable = 1000;
inline constexpr uint16_t cmAbout = 1001;
inline constexpr uint16_t cmMouseSettings = 1003;
inline constexpr uint16_t cmColors = 1004;
inline constexpr uint16_t cmRetrieveDesktop = 1005;
inline constexpr uint16_t cmSaveDesktop = 1006;
inline constexpr uint16_t cmCalendar = 1007;
inline constexpr uint16_t cmContextHelp = 1008;
inline constexpr uint16_t cmCalculator = 1009;
inline constexpr uint16_t cmChangeDirectory = 1010;
inline constexpr uint16_t cmRefTessel = 1011;
inline constexpr uint16_t cmRefHypertessel = 1012;
inline constexpr uint16_t cmRefBoth = 1013;
inline constexpr uint16_t cmNewFile = 1015;
inline constexpr uint16_t cmOpenFile = 1016;
