/*
 * Binds each dialog class to its stream type id, so that a stream reading one of these ids can
 * build the matching object through its load constructor.
 */
#include "framework/dialogs/dialog_types.h"

#include "framework/dialogs/button.h"
#include "framework/dialogs/cluster.h"
#include "framework/dialogs/dialog.h"
#include "framework/dialogs/history.h"
#include "framework/dialogs/input_line.h"
#include "framework/dialogs/list_viewer.h"
#include "framework/dialogs/static_text.h"
#include "framework/streams/streamable.h"

void RegisterDialogTypes() {
    RegisterType<TDialog>(idDialog);
    RegisterType<TInputLine>(idInputLine);
    RegisterType<TButton>(idButton);
    RegisterType<TRadioButtons>(idRadioButtons);
    RegisterType<TCheckBoxes>(idCheckBoxes);
    RegisterType<TListBox>(idListBox);
    RegisterType<TStaticText>(idStaticText);
    RegisterType<TLabel>(idLabel);
    RegisterType<THistory>(idHistory);
}
