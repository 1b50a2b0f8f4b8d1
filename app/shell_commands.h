// The application's small commands: About, New, Open, Change Directory, Show Clipboard, Close
// All, Toggle Video Mode and Colors.
#pragma once

void ShowAbout();
void NewFile();
void OpenFile();
void ChangeDirectory();
void ShowClipboard();
void CloseAllWindows();
void ToggleVideoMode();
void ShowColors();

// Sends cmClose to every view of the desktop, front to back, without asking first: windows
// close, the clipboard window hides, the background ignores it.
void CloseDesktopViews();
