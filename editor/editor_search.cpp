// Find, replace and repeat in an EditorView. The search runs forwards from the cursor to the end
// of the text and never wraps; the text after the cursor lies contiguously after the gap.
#include "editor/editor_view.h"
#include "editor/search.h"

bool EditorView::SearchFor(std::string_view pattern, uint16_t options) {
    const auto length = static_cast<uint16_t>(pattern.size());
    uint16_t from = CursorOfs;
    for (;;) {
        const char* block = Chars + from + GapSize;  // from >= CursorOfs throughout
        const auto size = static_cast<uint16_t>(TextLen - from);
        const uint16_t found = (options & eoCaseSensitive) ? ScanExact(block, size, pattern)
                                                           : ScanIgnoreCase(block, size, pattern);
        if (found == 0xFFFF) return false;
        const auto i = static_cast<uint16_t>(from + found);
        const auto end = static_cast<uint16_t>(i + length);
        if ((options & eoWholeWords) &&
            ((i > 0 && IsWordChar(CharAt(i - 1))) || (end != TextLen && IsWordChar(CharAt(end))))) {
            from = static_cast<uint16_t>(i + 1);
            continue;
        }
        BeginUpdate();
        SelectRange(i, end, false);
        ScrollToCursor(!IsCursorVisible());
        EndUpdate();
        return true;
    }
}

void EditorView::RunSearchReplace() {
    // Replacing all without questions shows nothing between the matches: the screen is brought
    // up to date once, at the end, instead of after every match.
    const bool batch = (EditorOptions & (eoReplaceAll | eoReplacing | eoPromptReplace)) ==
                       (eoReplaceAll | eoReplacing);
    if (batch) BeginUpdate();
    uint16_t reply;
    do {
        reply = cmCancel;
        if (!SearchFor(SearchText, EditorOptions)) {
            if ((EditorOptions & (eoReplaceAll | eoReplacing)) != (eoReplaceAll | eoReplacing)) {
                EditorPromptHook(epNotFound, nullptr);
            }
        } else if (EditorOptions & eoReplacing) {
            reply = cmYes;
            if (EditorOptions & eoPromptReplace) {
                reply = EditorPromptHook(epReplacePrompt, ScreenPosInfo(MakeGlobal(Cursor)));
            }
            if (reply == cmYes) {
                BeginUpdate();
                InsertBlock(ReplaceText.data(), static_cast<uint16_t>(ReplaceText.size()), false);
                ScrollToCursor(false);
                EndUpdate();
            }
        }
    } while (reply != cmCancel && (EditorOptions & eoReplaceAll));
    if (batch) EndUpdate();
}

void EditorView::PromptFind() {
    FindRequest request{};
    request.Pattern.Set(SearchText);
    request.SearchFlags.Set(EditorOptions);
    if (EditorPromptHook(epFind, &request) == cmCancel) return;
    SearchText = request.Pattern.Get();
    EditorOptions = static_cast<uint16_t>(request.SearchFlags.Get() & ~eoReplacing);
    RunSearchReplace();
}

void EditorView::PromptReplace() {
    ReplaceRequest request{};
    request.Pattern.Set(SearchText);
    request.Replacement.Set(ReplaceText);
    request.SearchFlags.Set(EditorOptions);
    if (EditorPromptHook(epReplace, &request) == cmCancel) return;
    SearchText = request.Pattern.Get();
    ReplaceText = request.Replacement.Get();
    EditorOptions = static_cast<uint16_t>(request.SearchFlags.Get() | eoReplacing);
    RunSearchReplace();
}
