// PositionIndicator: the line:column display and modified mark in an editor window's bottom
// frame row. The colon always stands in cell 7; numbers grow to the left of it.
#pragma once

#include <cstdint>

#include "editor/editor_defs.h"
#include "framework/views/view.h"

class PositionIndicator : public TView {
  public:
    explicit PositionIndicator(const TRect& bounds);
    // Stream record: the view only; the shown position and mark are not stored.
    explicit PositionIndicator(TStream& s);

    void Draw() override;
    const TPalette* GetPalette() const override;
    void SetState(uint16_t state, bool enable) override;

    // Stores the editor's cursor position and modified flag, redrawing only on a change.
    void SetPosition(TextPoint pos, bool dirty);

    TextPoint ShownPos;
    bool ShownDirty = false;
};
