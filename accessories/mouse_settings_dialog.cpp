/*
 * Builds the mouse options dialog and the line used to test it. Every change of the speed bar is
 * written to DoubleDelay at once, so the new interval is in force while the dialog is still open.
 * On cmCancel the dialog writes SavedDelay back. DoubleClickTester is independent: each double
 * click the framework reports flips its Lit flag and repaints it in the other colour.
 */
#include "accessories/mouse_settings_dialog.h"

#include <memory>

#include "framework/dialogs/button.h"
#include "framework/dialogs/cluster.h"
#include "framework/platform/event_source.h"
#include "framework/views/scroll_bar.h"

namespace {

// Normal and lit: the dialog's label normal and label selected colours.
const TPalette kTesterPalette{7, 8};

// The speed bar's range, in ticks of the double-click interval.
constexpr int kFastestDelay = 1;
constexpr int kSlowestDelay = 20;

}  // namespace

DoubleClickTester::DoubleClickTester(const TRect& bounds, std::string text)
    : TStaticText(bounds, std::move(text)) {}

const TPalette* DoubleClickTester::GetPalette() const {
    return &kTesterPalette;
}

void DoubleClickTester::Draw() {
    // Palette entry 2 when lit and 1 otherwise; GetColor looks the entry up through
    // kTesterPalette.
    const auto color = static_cast<uint8_t>(GetColor(Lit ? 2 : 1));
    TDrawBuffer b;
    // The full width is filled with spaces first, so text shorter than the view leaves no
    // characters from the previous drawing.
    b.MoveChar(0, ' ', color, Size.x);
    b.MoveStr(0, GetText(), color);
    WriteLine(0, 0, Size.x, 1, b);
}

void DoubleClickTester::HandleEvent(TEvent& event) {
    TStaticText::HandleEvent(event);
    // Every mouse-down is swallowed, single clicks included; only a double click changes the
    // colour.
    if (event.What != evMouseDown) return;
    if (event.Mouse.DoubleClick) {
        Lit = !Lit;
        DrawView();
    }
    ClearEvent(event);
}

MouseSettingsDialog::MouseSettingsDialog() : TDialog(TRect(0, 0, 34, 12), "Mouse options") {
    Options |= ofCenterX | ofCenterY;
    auto bar = std::make_unique<TScrollBar>(TRect(3, 4, 30, 5));
    // The bar runs from kFastestDelay to kSlowestDelay; SetValue then moves it to the interval
    // currently in force.
    bar->SetParams(1, kFastestDelay, kSlowestDelay, kSlowestDelay, 1);
    bar->Options |= ofSelectable;
    bar->SetValue(DoubleDelay);
    SpeedBar = bar.get();
    Insert(std::move(bar));
    // The label is linked to SpeedBar, so its M hotkey selects the bar.
    Insert(std::make_unique<TLabel>(TRect(2, 2, 21, 3), "~M~ouse double click", SpeedBar));
    Insert(std::make_unique<DoubleClickTester>(TRect(3, 3, 30, 4), "Fast       Medium      Slow"));
    Insert(std::make_unique<TCheckBoxes>(TRect(3, 6, 30, 7),
                                         std::vector<std::string>{"~R~everse mouse buttons"}));
    SavedDelay = DoubleDelay;
    Insert(std::make_unique<TButton>(TRect(9, 9, 19, 11), "O~K~", cmOK, bfDefault));
    Insert(std::make_unique<TButton>(TRect(21, 9, 31, 11), "Cancel", cmCancel, bfNormal));
    // From the last control inserted, the previous selectable view is the speed bar.
    SelectNext(false);
}

void MouseSettingsDialog::HandleEvent(TEvent& event) {
    // Every way of cancelling (Cancel, Esc, the close icon) arrives here as cmCancel.
    if (event.What == evCommand && event.Message.Command == cmCancel) DoubleDelay = SavedDelay;
    // The restore above is tested before the base class handles the event, because that handling
    // may already have cleared it.
    TDialog::HandleEvent(event);
    if (event.What == evBroadcast && event.Message.Command == cmScrollBarChanged &&
        event.Message.InfoPtr == SpeedBar) {
        // The bar's range, 1 to 20, fits the 16-bit cast; the interval changes before OK or Cancel
        // is chosen.
        DoubleDelay = static_cast<uint16_t>(SpeedBar->Value);
        ClearEvent(event);
    }
}
