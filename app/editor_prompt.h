// AppEditorPrompt: the application's answer to the editor's requests (EditorPromptHook). The
// editor never shows anything itself; this shows the message boxes, the Save As file dialog,
// the Find and Replace dialogs and the replace question, and answers the command that closed
// them.
#pragma once

#include <cstdint>

#include "framework/views/geometry.h"

// History list of the Save As dialog's file name (shared with the change-directory dialog).
inline constexpr uint8_t hlSaveAsName = 101;

// kind: one of epNoMemory..epChangedOnDisk (editor/editor_defs.h). info:
// - kinds 1-4, 6 and 11: the file's name as a counted string (a length byte, then the characters;
//   the file dialog's 256-byte record for kind 6, written back when accepted);
// - kind 7: a FindRequest, kind 9: a ReplaceRequest (read, and written back when accepted);
// - kind 10: no reference but the cursor's screen position itself (see ScreenPosInfo);
// - otherwise unused.
// Answers the command of the button pressed (cmCancel for Esc), or for dialogs what
// ExecuteDialog answers (cmCancel when cancelled or refused, the data then untouched). An
// unknown kind, or a dialog request without its record, answers cmCancel and shows nothing.
uint16_t AppEditorPrompt(uint16_t kind, void* info);

// Where the replace question goes, in desktop coordinates: a 40x7 box centred across the
// desktop near its top, or near its bottom when the cursor's screen line is above the top
// box's lower edge (plus one line of margin), so the box does not cover the match.
TRect ReplacePromptBounds(int16_t cursorScreenLine);
