// Names shared by every editing surface: the editor's command numbers, the kinds of request it
// sends through its prompt hook, update flags, select modes, text limits and the word characters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/views/commands.h"

// Commands executed by an editor (cmCut..cmClear come from the framework).
inline constexpr uint16_t cmSaveFile = 32;
inline constexpr uint16_t cmSaveFileAs = 33;
inline constexpr uint16_t cmFindText = 82;
inline constexpr uint16_t cmReplaceText = 83;
inline constexpr uint16_t cmRepeatSearch = 84;
inline constexpr uint16_t cmGoCharLeft = 500;
inline constexpr uint16_t cmGoCharRight = 501;
inline constexpr uint16_t cmGoWordLeft = 502;
inline constexpr uint16_t cmGoWordRight = 503;
inline constexpr uint16_t cmGoLineStart = 504;
inline constexpr uint16_t cmGoLineEnd = 505;
inline constexpr uint16_t cmGoLineUp = 506;
inline constexpr uint16_t cmGoLineDown = 507;
inline constexpr uint16_t cmGoPageUp = 508;
inline constexpr uint16_t cmGoPageDown = 509;
inline constexpr uint16_t cmGoTextStart = 510;
inline constexpr uint16_t cmGoTextEnd = 511;
inline constexpr uint16_t cmBreakLine = 512;
inline constexpr uint16_t cmRubOut = 513;
inline constexpr uint16_t cmEraseChar = 514;
inline constexpr uint16_t cmEraseWord = 515;
inline constexpr uint16_t cmEraseToLineStart = 516;
inline constexpr uint16_t cmEraseToLineEnd = 517;
inline constexpr uint16_t cmEraseLine = 518;
inline constexpr uint16_t cmToggleOverwrite = 519;
inline constexpr uint16_t cmMarkBlock = 520;
inline constexpr uint16_t cmUnmarkBlock = 521;
inline constexpr uint16_t cmToggleAutoIndent = 522;
inline constexpr uint16_t cmTitleChanged = 523;

// Requests an editor makes through EditorPromptHook. Their info: epReadError, epWriteError,
// epCreateError, epSaveModified, epSaveAs and epChangedOnDisk point at the editor's
// FileNameField (a counted string of up to 255 characters, file_editor_view.h), into which
// epSaveAs writes the chosen name; epFind points at a FindRequest and epReplace at a
// ReplaceRequest (search.h); epReplacePrompt carries the cursor's screen position in the value
// itself (ScreenPosOfInfo); the others pass null.
inline constexpr uint16_t epNoMemory = 0;
inline constexpr uint16_t epReadError = 1;
inline constexpr uint16_t epWriteError = 2;
inline constexpr uint16_t epCreateError = 3;
inline constexpr uint16_t epSaveModified = 4;
inline constexpr uint16_t epSaveUntitled = 5;
inline constexpr uint16_t epSaveAs = 6;
inline constexpr uint16_t epFind = 7;
inline constexpr uint16_t epNotFound = 8;
inline constexpr uint16_t epReplace = 9;
inline constexpr uint16_t epReplacePrompt = 10;
// The file was changed on disk since it was read or last saved: cmYes overwrites it, any other
// answer keeps it.
inline constexpr uint16_t epChangedOnDisk = 11;

// Update flags collected while screen updates are batched.
inline constexpr uint8_t updCursor = 1;  // cursor, indicator, scroll bars and commands only
inline constexpr uint8_t updLine = 2;    // the cursor's line as well
inline constexpr uint8_t updView = 4;    // the whole view

// Select modes of MoveCursorTo.
inline constexpr uint16_t selExtend = 1;  // extend the selection from its anchor
inline constexpr uint16_t selLines = 2;   // extend to whole lines

// The largest buffer, and so the longest text.
inline constexpr uint16_t kMaxBufferSize = 0xFFF0;
// The widest column that can be shown or scrolled to.
inline constexpr int16_t kMaxLineWidth = 256;

inline constexpr char LineBreakChars[2] = {'\r', '\n'};

// A column (x) and line (y) of the text, both from 0. Wider than a screen point: a text of
// 65,520 bytes can have 65,521 lines, and a line of tabs reaches column 8 x 65,520.
struct TextPoint {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const TextPoint&, const TextPoint&) = default;
};

// Digits, letters and the underscore; everything else separates words.
inline bool IsWordChar(uint8_t ch) {
    return (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'Z') || ch == '_' ||
           (ch >= 'a' && ch <= 'z');
}

// The number of CR characters among n bytes.
uint16_t CountBreaks(const char* block, uint16_t n);
// The text with every line end (CR LF, a lone CR, a lone LF) made CR LF.
std::string WithCrLfLineEnds(std::string_view text);
// The display column reached after the n characters at chars, starting in column column: a TAB
// advances to the next multiple of 8, every other character by one.
int32_t AdvanceColumn(int32_t column, const char* chars, size_t n);

// The editor's only way to show messages and dialogs: (request kind, data) -> command.
using EditorPromptFunc = uint16_t (*)(uint16_t kind, void* info);
// Answers cmCancel to every request; the hook's value until the application installs its own.
uint16_t NoPrompt(uint16_t kind, void* info);
extern EditorPromptFunc EditorPromptHook;

class EditorView;
// The editor that serves as the clipboard, or null. Owned by its window.
extern EditorView* ClipboardEditor;
