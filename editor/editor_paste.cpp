// Text pasted into the terminal, and the copy that goes to the system clipboard as well.
#include <string>

#include "editor/editor_view.h"
#include "framework/views/system_clipboard.h"

std::string WithCrLfLineEnds(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            out.append(LineBreakChars, 2);
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += c;
        }
    }
    return out;
}

void EditorView::InsertPaste(std::string_view text, bool centre) {
    // The text is taken in before anything can ask the user a question (it belongs to the
    // event, which a nested loop may replace).
    const std::string block = WithCrLfLineEnds(text);
    BeginUpdate();
    if (block.size() > kMaxBufferSize) {
        // More than any text can hold: refused whole, as InsertChars refuses what does not fit.
        EditorPromptHook(epNoMemory, nullptr);
        MarkStart = MarkEnd = CursorOfs;
        RequestUpdate(updView);
    } else {
        InsertBlock(block.data(), static_cast<uint16_t>(block.size()), false);
    }
    ScrollToCursor(centre);
    EndUpdate();
}

void EditorView::SendSelectionToSystemClipboard() const {
    // The selection never holds the gap: the cursor is at one of its ends.
    CopyToSystemClipboard(std::string_view(Chars + PhysicalIndex(MarkStart),
                                           static_cast<size_t>(MarkEnd - MarkStart)));
}
