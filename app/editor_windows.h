// Opening editor windows: the application's editor window that gives its number back, the one
// operation that opens every editor window, opening the files of a list file, and the hidden
// clipboard window.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "editor/editor_window.h"

// The editor window of a document: tileable, and its number returns to the pool when it goes.
class AppEditWindow : public EditorWindow {
  public:
    AppEditWindow(const TRect& bounds, std::string_view fileName, int16_t number);
    // Stream record: the editor window's, unchanged. The window takes its number from the pool:
    // the stored one when it is free, else the lowest free one (none when all are taken).
    explicit AppEditWindow(TStream& s);
    ~AppEditWindow() override;
};

// Stream type of the document windows, whose record is the editor window's.
inline constexpr uint16_t idAppEditWindow = 10010;
// Registers AppEditWindow. Called once at start-up, before any stream is read; calling it again
// changes nothing.
void RegisterAppTypes();

// The clipboard window: hidden until Show Clipboard, and closing it only hides it again.
extern EditorWindow* ClipWindow;

// Creates the clipboard window over the desktop's full width and its bottom 10 rows, with no file
// name and no number.
std::unique_ptr<EditorWindow> CreateClipWindow();
// Validates the clipboard window, inserts it hidden into the desktop, makes it ClipWindow and its
// editor the clipboard (with undo off).
void InstallClipWindow(std::unique_ptr<EditorWindow> window);

// Opens an editor window that fills the desktop on fileName (empty: untitled) with the lowest
// free window number; a name that does not exist is first created as an empty file. With cascade
// true the desktop's tileable windows are cascaded afterwards.
void OpenEditor(std::string_view fileName, bool cascade);

// Opens an editor window for every non-empty line of the text file `name` (LF or CR LF line
// ends; a line longer than a file name is cut), then cascades the windows once. A name that is
// not a regular file (a pipe, a device, a directory) is refused with a message, unread.
void OpenFileList(const std::string& name);

// Cascades the desktop's tileable windows over the whole desktop.
void CascadeDesktop();
