/*
 * Sizes the buffer through SaneSize, so zero or oversized requests fall back to 80x25.
 */
#include "framework/platform/screen_buffer.h"

namespace term {

ScreenSize SaneSize(int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxScreenWidth || height > kMaxScreenHeight) {
        return ScreenSize{};
    }
    return ScreenSize{width, height};
}

ScreenBuffer::ScreenBuffer(ScreenSize size) {
    Resize(size);
}

void ScreenBuffer::Resize(ScreenSize size) {
    size_ = SaneSize(size.width, size.height);
    // The count uses the sanitised size_, so a 0x0 request yields 2000 blank cells.
    cells_.assign(static_cast<size_t>(size_.width) * size_.height, Cell{});
}

void ScreenBuffer::Fill(Cell cell) {
    cells_.assign(cells_.size(), cell);
}

}  // namespace term
