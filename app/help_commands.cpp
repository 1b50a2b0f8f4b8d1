#include "app/help_commands.h"

#include <memory>

#include "app/app_commands.h"
#include "app/app_state.h"
#include "app/command_line.h"
#include "app/help_contexts.h"
#include "framework/dialogs/message_box.h"
#include "framework/menus/menu_view.h"
#include "framework/streams/file_stream.h"
#include "framework/views/desktop.h"
#include "framework/views/program.h"
#include "help/help_file_reader.h"
#include "help/help_window.h"

namespace {

// Shows the help window for context, modally, over everything else (an open menu included).
void RunHelpWindow(uint16_t context) {
    auto reader =
        std::make_unique<HelpFileReader>(std::make_unique<TDosStream>(HelpFilePath(), stOpenRead));
    if (!reader->Ok()) {
        MessageBox("Could not open help file.", {}, mfError | mfOKButton);
        return;
    }
    TProgram* application = TProgram::Application;
    // ValidView disposes of the window (and says so) when memory is low. The window comes back
    // from its modal run and is disposed of here, closing the help file.
    if (auto window = application->ValidView(
            std::make_unique<HelpBrowserWindow>(std::move(reader), context))) {
        application->ExecView(std::move(window));
    }
}

uint16_t ReferenceContext(uint16_t command) {
    switch (command) {
        case cmRefTessel:
            return hcRefTessel;
        case cmRefHypertessel:
            return hcRefHypertessel;
        default:
            return hcRefBoth;
    }
}

}  // namespace

std::string HelpFilePath() {
    return (HomeDir + "KDXHELP.HLP").substr(0, kMaxStringLength);
}

uint16_t CurrentHelpContext() {
    // The menu bar tracks its items in place rather than running as a modal view, so while it is
    // the top view its highlighted item is what the user looks at.
    if (auto* menu = dynamic_cast<TMenuView*>(TView::TheTopView)) {
        const uint16_t context = menu->GetHelpCtx();
        if (context != hcNoContext) return context;
    }
    return TProgram::Application->GetHelpCtx();
}

void ShowContextHelp(TEvent& event) {
    ContextHelpBusy = true;
    RunHelpWindow(CurrentHelpContext());
    ContextHelpBusy = false;
    event.What = evNothing;
}

void ShowReferenceHelp(uint16_t command) {
    if (TProgram::Desktop) TProgram::Desktop->HelpCtx = ReferenceContext(command);
    if (ReferenceHelpBusy) return;
    ReferenceHelpBusy = true;
    RunHelpWindow(CurrentHelpContext());
    ReferenceHelpBusy = false;
}
