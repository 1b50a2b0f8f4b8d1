// Helpers for editor tests: build an editor over a text, read its text back, check its invariants.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include "editor/editor_view.h"

namespace editor_test {

// An editor of the given size and capacity holding text with the cursor at its start.
inline std::unique_ptr<EditorView> MakeEditor(const std::string& text, uint16_t capacity = 1000,
                                              int width = 40, int height = 10) {
    auto e = std::make_unique<EditorView>(TRect(0, 0, width, height), nullptr, nullptr, nullptr,
                                          capacity);
    if (text.size() > capacity) throw std::length_error("text longer than the editor");
    std::memcpy(e->Chars + e->BufferSize - text.size(), text.data(), text.size());
    e->ResetText(static_cast<uint16_t>(text.size()));
    return e;
}

// The text, read from both halves of the buffer.
inline std::string TextOf(const EditorView& e) {
    return std::string(e.Chars, e.CursorOfs) +
           std::string(e.Chars + e.CursorOfs + e.GapSize, e.TextLen - e.CursorOfs);
}

inline int Breaks(const std::string& s, size_t from, size_t to) {
    int n = 0;
    for (size_t i = from; i < to; ++i) n += s[i] == '\r';
    return n;
}

// The line start of p by the editor's rule, computed on a plain string.
inline size_t RefLineStart(const std::string& s, size_t p, size_t cursor) {
    size_t r = s.rfind('\r', p == 0 ? std::string::npos : p - 1);
    if (p == 0 || r == std::string::npos) return 0;
    size_t start = r + 1;
    if (start != cursor && start != s.size() && s[start] == '\n') ++start;
    return start;
}

inline int RefColumn(const std::string& s, size_t from, size_t to) {
    int c = 0;
    for (size_t i = from; i < to; ++i) {
        if (s[i] == '\t') c |= 7;
        ++c;
    }
    return c;
}

// The invariants that hold whenever an editing operation returns.
inline ::testing::AssertionResult Invariants(const EditorView& e) {
    std::string t = TextOf(e);
    auto fail = [&](const char* what) {
        return ::testing::AssertionFailure()
               << what << " (TextLen " << e.TextLen << ", cursor " << e.CursorOfs << ", marks "
               << e.MarkStart << ".." << e.MarkEnd << ")";
    };
    if (e.BufferSize != e.TextLen + e.GapSize) return fail("BufferSize != TextLen + GapSize");
    if (e.TextLen > kMaxBufferSize) return fail("TextLen too large");
    if (!(e.MarkStart <= e.MarkEnd && e.MarkEnd <= e.TextLen)) return fail("marks out of order");
    if (e.CursorOfs != e.MarkStart && e.CursorOfs != e.MarkEnd) {
        return fail("cursor not at an end of the selection");
    }
    if (e.CursorPos.y != Breaks(t, 0, e.CursorOfs)) return fail("CursorPos.y");
    size_t ls = RefLineStart(t, e.CursorOfs, e.CursorOfs);
    if (e.CursorPos.x != RefColumn(t, ls, e.CursorOfs)) return fail("CursorPos.x");
    if (e.Extent.x != 256 || e.Extent.y != Breaks(t, 0, t.size()) + 1) return fail("Extent");
    if (e.PaintLine != Breaks(t, 0, e.PaintOfs) || e.LineStartOf(e.PaintOfs) != e.PaintOfs) {
        return fail("PaintOfs is not the start of PaintLine");
    }
    if (e.UndoDeleted > e.GapSize) return fail("UndoDeleted > GapSize");
    if (e.UndoInserted > e.CursorOfs) return fail("UndoInserted > CursorOfs");
    return ::testing::AssertionSuccess();
}

// Records every request made through the prompt hook while alive.
class PromptRecorder {
  public:
    PromptRecorder() {
        previous_ = EditorPromptHook;
        current_ = this;
        EditorPromptHook = [](uint16_t kind, void*) -> uint16_t {
            current_->kinds.push_back(kind);
            return cmCancel;
        };
    }
    ~PromptRecorder() {
        EditorPromptHook = previous_;
        current_ = nullptr;
    }
    std::vector<uint16_t> kinds;

  private:
    inline static PromptRecorder* current_ = nullptr;
    EditorPromptFunc previous_;
};

}  // namespace editor_test
