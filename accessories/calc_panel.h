// CalcPanel: the calculator's window, a dialog titled "Calculator" with the readout above a 4 x 5
// pad of one-character buttons. The buttons never take the focus: they broadcast cmCalcKey, so
// the readout, the only selectable view, takes both typing and clicks.
#pragma once

#include "framework/dialogs/dialog.h"

// The pad's labels, four per row: C, Backspace (27, a left arrow), %, plus-minus (241); 7 8 9 /;
// 4 5 6 *; 1 2 3 -; 0 . = +.
extern const char CalcKeyLabels[20];

class CalcPanel : public TDialog {
  public:
    CalcPanel();
    // The dialog's record: its buttons and the readout come back as its subviews.
    explicit CalcPanel(TStream& s) : TDialog(s) {}
};

// Stream types 10040 (CalcReadout) and 10041 (CalcPanel).
inline constexpr uint16_t idCalcReadout = 10040;
inline constexpr uint16_t idCalcPanel = 10041;
void RegisterCalcTypes();
