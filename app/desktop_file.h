// The desktop file KDXEDIT.DSK: the windows on the desktop (each through its own stream record),
// the active palette, the colours dialog's selection and the history lists, carried from one run
// to the next. Default/Save Desktop writes it, Default/Retrieve Desktop and start-up read it.
//
// Layout, numbers little-endian:
//   signature        24 bytes: DesktopSignature, no length byte
//   views            each a 16-bit type id and the view's record, front-most first; the
//                    background and the clipboard window are never written
//   end of views     0x0000, the null object
//   palette          length byte (135), then the active palette's entries
//   colour selection length byte N, then N bytes (see framework/streams/color_indexes.h)
//   history          16-bit byte count C (at most 1024), then the C bytes of the history block
//
// A damaged file is read within its bytes: a palette longer than the program's, a history count
// above the block size, an unknown type id, a view that is not a window, a record cut short or
// objects nested too deep stop
// the reading with "Error reading desktop file". The views read until then stay on the desktop,
// the palette and the colour selection stay as they were, and the history lists end up empty.
//
// Saving never damages the file it replaces: the whole desktop is composed first, then written
// to a temporary file beside KDXEDIT.DSK, flushed, and renamed over it only when complete.
#pragma once

#include <string_view>

class TStream;

// The first 24 bytes of a desktop file: 23 characters and the byte 26.
inline constexpr std::string_view DesktopSignature{"KDX Editor Desktop File\x1A", 24};

// Writes the desktop to DesktopPath. Says nothing when DesktopPath is empty (no desktop file was
// found at start-up); any other failure shows "Could not create KDXEDIT.DSK." and leaves the old
// file as it was.
void SaveDesktop();
// Reads the desktop file at DesktopPath into the running program, replacing its windows,
// palette, colour selection and history lists.
void LoadDesktop();

// The whole file on a stream: signature, views, palette, colour selection and history. Answers
// whether the stream took every byte (an unregistered view on the desktop makes it fail).
[[nodiscard]] bool WriteDesktop(TStream& s);
// Reads a whole desktop file from a stream already open, as LoadDesktop does after opening it:
// every message of a bad signature or a damaged file is shown from here.
void ReadDesktop(TStream& s);

// The views of the desktop front to back, the null object, then the active palette.
void WriteDesktopViews(TStream& s);
// Asks the desktop's windows whether they may close; when one refuses (the user cancelled a save
// question) answers false with nothing read. Otherwise closes them, reads the views into the
// desktop behind each other in the stored order, then the palette, and answers true.
bool ReadDesktopViews(TStream& s);
