/*
 * MemoView keeps its text in three forms: the stream record (a 16-bit length, then the bytes), the
 * dialog data record (a little-endian length word, then BufferSize bytes padded with zeros) and
 * the gap buffer it inherits from EditorView. Loading copies the text to the end of Chars and
 * passes its length to ResetText. Saving writes the two parts around the gap, Chars up to
 * CursorOfs and the part after the gap, so the text comes out in one piece.
 */
#include "editor/memo_view.h"

#include <cstring>

#include "framework/platform/key_codes.h"

namespace {
// The dialog's memo colours: normal and selected text.
const TPalette MemoPalette{26, 27};
}  // namespace

MemoView::MemoView(const TRect& bounds, TScrollBar* horzBar, TScrollBar* vertBar,
                   PositionIndicator* indicator, uint16_t capacity)
    : EditorView(bounds, horzBar, vertBar, indicator, capacity) {}

MemoView::MemoView(TStream& s) : EditorView(s) {
    const uint16_t n = s.ReadU16();
    // With no buffer the n text bytes are still skipped, so the stream stays at the start of the
    // next record.
    if (!BufferOK) {
        s.Skip(n);
        return;
    }
    // A stored length above the capacity keeps only the first BufferSize bytes: n = 5000 with
    // BufferSize 4096 reads 4096 and skips 904. A failed read gives empty text.
    const uint16_t kept = n < BufferSize ? n : BufferSize;
    s.Read(Chars + BufferSize - kept, kept);
    s.Skip(static_cast<uint32_t>(n - kept));
    ResetText(s.Ok() ? kept : 0);
}

void MemoView::Store(TStream& s) const {
    EditorView::Store(s);
    s.WriteU16(TextLen);
    if (Chars == nullptr) return;
    s.Write(Chars, CursorOfs);
    s.Write(Chars + CursorOfs + GapSize, static_cast<size_t>(TextLen - CursorOfs));
}

uint16_t MemoView::DataSize() {
    return static_cast<uint16_t>(BufferSize + 2);
}

void MemoView::GetData(std::span<std::byte> rec) {
    if (rec.size() < DataSize()) return;
    auto* bytes = reinterpret_cast<uint8_t*>(rec.data());
    // The length goes low byte first: a TextLen of 300 is stored as the bytes 44 and 1.
    bytes[0] = static_cast<uint8_t>(TextLen & 0xFF);
    bytes[1] = static_cast<uint8_t>(TextLen >> 8);
    char* text = reinterpret_cast<char*>(bytes + 2);
    if (Chars != nullptr) {
        std::memcpy(text, Chars, CursorOfs);
        std::memcpy(text + CursorOfs, Chars + CursorOfs + GapSize,
                    static_cast<size_t>(TextLen - CursorOfs));
    }
    // Every byte after the text, up to BufferSize, is zeroed.
    std::memset(text + TextLen, 0, static_cast<size_t>(BufferSize - TextLen));
}

void MemoView::SetData(std::span<const std::byte> rec) {
    if (rec.size() < DataSize()) return;
    const auto* bytes = reinterpret_cast<const uint8_t*>(rec.data());
    uint16_t length = static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
    // The record holds BufferSize text bytes; a longer stated length is cut to them.
    if (length > BufferSize) length = BufferSize;
    if (Chars != nullptr) std::memcpy(Chars + BufferSize - length, bytes + 2, length);
    ResetText(Chars != nullptr ? length : 0);
}

const TPalette* MemoView::GetPalette() const {
    return &MemoPalette;
}

void MemoView::HandleEvent(TEvent& event) {
    // Returning without handling the event leaves Tab for the dialog to act on.
    if (event.What == evKeyDown && event.KeyDown.KeyCode == kbTab) return;
    EditorView::HandleEvent(event);
}
