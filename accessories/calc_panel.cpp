/*
 * Builds the calculator dialog from CalcKeyLabels: twenty broadcasting buttons and one readout. It
 * also registers both stream types, so a saved panel can be loaded back.
 */
#include "accessories/calc_panel.h"

#include <memory>
#include <string>

#include "accessories/calc_readout.h"
#include "framework/dialogs/button.h"
#include "framework/streams/streamable.h"

const char CalcKeyLabels[20] = {'C', '\x1B', '%', '\xF1', '7', '8', '9', '/', '4', '5',
                                '6', '*',    '1', '2',    '3', '-', '0', '.', '=', '+'};

namespace {

constexpr int kPadColumns = 4;
constexpr int kButtonWidth = 5;
constexpr int kButtonHeight = 2;

}  // namespace

CalcPanel::CalcPanel() : TDialog(TRect(5, 3, 29, 18), "Calculator") {
    // The click that activates the window also presses the button under the mouse.
    Options |= ofFirstClick;
    for (int i = 0; i < 20; ++i) {
        // Button i sits in column i % 4 and row i / 4, so "9" (i = 6) goes to x = 12, y = 6.
        const int x = (i % kPadColumns) * kButtonWidth + 2;
        const int y = (i / kPadColumns) * kButtonHeight + 4;
        auto button =
            std::make_unique<TButton>(TRect(x, y, x + kButtonWidth, y + kButtonHeight),
                                      std::string(1, CalcKeyLabels[i]), cmCalcKey, bfBroadcast);
        // Because the buttons cannot be selected, the focus stays on the readout, which takes the
        // typed keys as well.
        button->Options &= static_cast<uint16_t>(~ofSelectable);
        Insert(std::move(button));
    }
    Insert(std::make_unique<CalcReadout>(TRect(3, 2, 21, 3)));
}

void RegisterCalcTypes() {
    RegisterType<CalcReadout>(idCalcReadout);
    RegisterType<CalcPanel>(idCalcPanel);
}
