/*
 * Builds and runs modal message dialogs. MakeMessageBox lays out the formatted text and a centred
 * row of buttons. MessageBoxRect runs that dialog inside the desktop, or inside the application
 * when there is no desktop, and returns its ending command. MessageBox first centres a 40x9
 * rectangle on the desktop. The low two bits of the flags choose the title, and the other flag
 * bits choose buttons in kButtons order.
 */
#include "framework/dialogs/message_box.h"

#include <memory>
#include <vector>

#include "framework/dialogs/button.h"
#include "framework/dialogs/dialog.h"
#include "framework/dialogs/static_text.h"
#include "framework/views/commands.h"
#include "framework/views/desktop.h"
#include "framework/views/program.h"

namespace {

const char* const kTitles[] = {"Warning", "Error", "Information", "Confirm"};

struct ButtonSpec {
    uint16_t flag;
    const char* title;
    uint16_t command;
};
const ButtonSpec kButtons[] = {
    {mfYesButton, "~Y~es", cmYes},
    {mfNoButton, "~N~o", cmNo},
    {mfOKButton, "O~K~", cmOK},
    {mfCancelButton, "Cancel", cmCancel},
};

}  // namespace

std::unique_ptr<TDialog> MakeMessageBox(const TRect& bounds, std::string_view text,
                                        std::initializer_list<FormatArg> params, uint16_t flags) {
    // Masking with 0x03 keeps the index within the four titles for any flags value.
    auto dialog = std::make_unique<TDialog>(bounds, kTitles[flags & 0x03]);
    int16_t width = dialog->Size.x;
    int16_t height = dialog->Size.y;
    // The text spans from column 3 to two columns short of the right edge and ends above the
    // button row.
    dialog->Make<TStaticText>(
        TRect(3, 2, static_cast<int16_t>(width - 2), static_cast<int16_t>(height - 3)),
        FormatStr(text, params));
    std::vector<std::unique_ptr<TButton>> buttons;
    int16_t x = 0;
    // Each button is 10 wide with a 2-cell gap after it, and the first one created becomes the
    // default.
    for (const ButtonSpec& spec : kButtons) {
        if (!(flags & spec.flag)) continue;
        buttons.push_back(std::make_unique<TButton>(
            TRect(x, static_cast<int16_t>(height - 3), static_cast<int16_t>(x + 10),
                  static_cast<int16_t>(height - 1)),
            spec.title, spec.command, buttons.empty() ? bfDefault : bfNormal));
        x = static_cast<int16_t>(x + 12);
    }
    // Centre the row of buttons.
    int16_t shift = static_cast<int16_t>((width - (x - 2)) / 2);
    // After the loop, x is 2 past the last button, so x - 2 is the width of the row. Example: a
    // 40-wide dialog with two buttons gives x = 24, a row 22 wide and a shift of 9, putting the
    // buttons at columns 9 and 21.
    for (std::unique_ptr<TButton>& button : buttons) {
        TRect r = button->GetBounds();
        r.Move(shift, 0);
        button->Locate(r);
        dialog->Insert(std::move(button));
    }
    dialog->SelectNext(false);
    return dialog;
}

uint16_t MessageBoxRect(const TRect& bounds, std::string_view text,
                        std::initializer_list<FormatArg> params, uint16_t flags) {
    std::unique_ptr<TDialog> dialog = MakeMessageBox(bounds, text, params, flags);
    TGroup* owner = TProgram::Desktop != nullptr ? static_cast<TGroup*>(TProgram::Desktop)
                                                 : TProgram::Application;
    // With neither a desktop nor an application, nothing is shown and cmCancel is returned.
    if (owner == nullptr) return cmCancel;
    return owner->ExecView(std::move(dialog)).Command;
}

uint16_t MessageBox(std::string_view text, std::initializer_list<FormatArg> params,
                    uint16_t flags) {
    TRect r(0, 0, 40, 9);
    // Example: an 80x23 desktop moves the box to (20, 7).
    if (TProgram::Desktop != nullptr) {
        TRect extent = TProgram::Desktop->GetExtent();
        r.Move(static_cast<int16_t>((extent.b.x - extent.a.x - 40) / 2),
               static_cast<int16_t>((extent.b.y - extent.a.y - 9) / 2));
    }
    return MessageBoxRect(r, text, params, flags);
}
