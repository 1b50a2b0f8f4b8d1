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
