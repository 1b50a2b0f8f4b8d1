/*
 * Gives dialogs their grey palette and turns keys into commands: Esc becomes a queued cmCancel
 * command and Enter a queued cmDefault broadcast. A modal dialog ends itself on cmOK, cmCancel,
 * cmYes or cmNo. Accepting it, by any of these but cmCancel, first broadcasts cmRecordHistory.
 */
#include "framework/dialogs/dialog.h"

#include "framework/dialogs/dialog_consts.h"
#include "framework/platform/key_codes.h"
#include "framework/views/commands.h"

namespace {

// The dialog's 32 colours are the application palette's entries 32 to 63.
const TPalette grayDialogPalette(
    std::string_view("\x20\x21\x22\x23\x24\x25\x26\x27\x28\x29\x2A\x2B\x2C\x2D\x2E\x2F"
                     "\x30\x31\x32\x33\x34\x35\x36\x37\x38\x39\x3A\x3B\x3C\x3D\x3E\x3F",
                     32));

}  // namespace

TDialog::TDialog(const TRect& bounds, std::string title)
    : TWindow(bounds, std::move(title), wnNoNumber) {
    // With GrowMode 0 the dialog keeps its size and place when its owner is resized.
    GrowMode = 0;
    // Movable and closable only; without the grow and zoom flags it cannot be resized or zoomed.
    Flags = wfMove | wfClose;
}

const TPalette* TDialog::GetPalette() const {
    return &grayDialogPalette;
}

void TDialog::HandleEvent(TEvent& event) {
    // The window and its controls see the event first, so a control that uses Esc or Enter clears
    // it before the dialog turns it into a command.
    TWindow::HandleEvent(event);
    switch (event.What) {
        case evKeyDown:
            if (event.KeyDown.KeyCode == kbEsc) {
                event.What = evCommand;
                event.Message.Command = cmCancel;
                event.Message.InfoPtr = nullptr;
                // The new event is queued and comes back through the event loop; clearing the key
                // marks it handled here.
                PutEvent(event);
                ClearEvent(event);
            } else if (event.KeyDown.KeyCode == kbEnter) {
                event.What = evBroadcast;
                event.Message.Command = cmDefault;
                event.Message.InfoPtr = nullptr;
                PutEvent(event);
                ClearEvent(event);
            }
            break;
        case evCommand:
            switch (event.Message.Command) {
                case cmOK:
                case cmCancel:
                case cmYes:
                case cmNo:
                    // A modeless dialog leaves these commands uncleared, so they go on to other
                    // handlers.
                    if (State & sfModal) {
                        EndModal(event.Message.Command);
                        ClearEvent(event);
                    }
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

bool TDialog::Valid(uint16_t command) {
    // Cancel is always allowed, so a dialog whose controls hold invalid input can still be left.
    if (command == cmCancel) return true;
    return TWindow::Valid(command);
}

void TDialog::EndModal(uint16_t command) {
    // Accepting the dialog records its input lines' texts in their history lists.
    if (command != cmCancel) Message(this, evBroadcast, cmRecordHistory, nullptr);
    TWindow::EndModal(command);
}
