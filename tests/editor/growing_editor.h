// A test editor whose buffer grows and shrinks in steps of 4096 up to 65,520 bytes, the way a
// file editor's does.
#pragma once

#include <cstring>

#include "editor/edit_memory.h"
#include "editor/editor_view.h"

class GrowingEditor : public EditorView {
  public:
    explicit GrowingEditor(const TRect& bounds)
        : EditorView(bounds, nullptr, nullptr, nullptr, 0, DeferBuffer{}) {
        InitBuffer();
    }
    ~GrowingEditor() override { GrowingEditor::ReleaseBuffer(); }

    void AllocateBuffer() override { Chars = editmem::NewBuffer(4096); }
    void ReleaseBuffer() override {
        if (Chars != nullptr) editmem::DisposeBuffer(Chars);
    }
    static uint16_t Rounded(uint16_t n) {
        if (n == 0) return 4096;
        if (n > 0xF000) return 0xFFF0;
        return static_cast<uint16_t>((n + 4095u) / 4096u * 4096u);
    }
    bool ResizeBuffer(uint16_t n) override {
        uint16_t size = Rounded(n);
        if (size == BufferSize) return true;
        if (size > BufferSize && !editmem::SetBufferSize(Chars, size)) return false;
        uint16_t t = static_cast<uint16_t>(TextLen - CursorOfs + UndoDeleted);
        std::memmove(Chars + size - t, Chars + BufferSize - t, t);
        if (size < BufferSize) {
            // Scribble over what is given back, so reading it shows up in the text.
            std::memset(Chars + size, '#', BufferSize - size);
            (void)editmem::SetBufferSize(Chars, size);
        }
        BufferSize = size;
        GapSize = static_cast<uint16_t>(BufferSize - TextLen);
        return true;
    }
};
