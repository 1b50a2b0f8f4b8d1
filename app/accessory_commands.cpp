#include "app/accessory_commands.h"

#include <memory>

#include "accessories/calc_panel.h"
#include "accessories/char_table.h"
#include "accessories/month_view.h"
#include "accessories/mouse_settings_dialog.h"
#include "app/help_contexts.h"
#include "framework/platform/event_source.h"
#include "framework/views/program.h"

namespace {

// Gives the window its help context and puts it on the desktop (when it is valid).
void OpenAccessory(std::unique_ptr<TWindow> window, uint16_t helpCtx) {
    window->HelpCtx = helpCtx;
    // A window that is not valid has been disposed of, and nothing more is to be done.
    (void)TProgram::Application->InsertWindow(std::move(window));
}

}  // namespace

void ShowAsciiTable() {
    OpenAccessory(std::make_unique<CharTableWindow>(), hcAsciiTable);
}

void ShowCalculator() {
    OpenAccessory(std::make_unique<CalcPanel>(), hcCalculator);
}

void ShowCalendar() {
    OpenAccessory(std::make_unique<MonthWindow>(), hcCalendar);
}

void ShowMouseSettings() {
    auto dialog = std::make_unique<MouseSettingsDialog>();
    dialog->HelpCtx = hcMouseDialog;
    // The dialog's record is the check box's 16-bit value; only its bit 0 goes to the flag.
    uint16_t reverse = MouseReverse ? 1 : 0;
    const uint16_t savedDelay = DoubleDelay;
    if (TProgram::Application->ExecuteDialog(std::move(dialog), reverse) == cmCancel) {
        // However the dialog was cancelled, the interval in force before it comes back.
        DoubleDelay = savedDelay;
        return;
    }
    MouseReverse = (reverse & 1) != 0;
}
