// The status line with a hint for the current help context after its key items.
#pragma once

#include "framework/menus/status_line.h"

class HintStatusLine : public TStatusLine {
  public:
    using TStatusLine::TStatusLine;

    std::string Hint(uint16_t helpCtx) override;
};

// The status line of the application: the three definitions by help-context range.
std::unique_ptr<HintStatusLine> MakeStatusLine(const TRect& applicationExtent);
