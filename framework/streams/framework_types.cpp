/*
 * Registers each framework class that has a stream record under its fixed type id, one
 * RegisterType call per class. The ids come from framework_types.h.
 */
#include "framework/streams/framework_types.h"

#include "framework/dialogs/button.h"
#include "framework/dialogs/cluster.h"
#include "framework/dialogs/dialog.h"
#include "framework/dialogs/history.h"
#include "framework/dialogs/input_line.h"
#include "framework/dialogs/list_viewer.h"
#include "framework/dialogs/static_text.h"
#include "framework/streams/collection.h"
#include "framework/streams/streamable.h"
#include "framework/views/background.h"
#include "framework/views/desktop.h"
#include "framework/views/frame.h"
#include "framework/views/group.h"
#include "framework/views/scroll_bar.h"
#include "framework/views/scroller.h"
#include "framework/views/window.h"

// Each class is paired with the id constant carrying its own name. A class paired with another's
// constant would be registered under that other number.
void RegisterFrameworkTypes() {
    RegisterType<TView>(idView);
    RegisterType<TFrame>(idFrame);
    RegisterType<TScrollBar>(idScrollBar);
    RegisterType<TScroller>(idScroller);
    RegisterType<TGroup>(idGroup);
    RegisterType<TWindow>(idWindow);
    RegisterType<TDialog>(idDialog);
    RegisterType<TInputLine>(idInputLine);
    RegisterType<TButton>(idButton);
    RegisterType<TRadioButtons>(idRadioButtons);
    RegisterType<TCheckBoxes>(idCheckBoxes);
    RegisterType<TListBox>(idListBox);
    RegisterType<TStaticText>(idStaticText);
    RegisterType<TLabel>(idLabel);
    RegisterType<THistory>(idHistory);
    RegisterType<TBackground>(idBackground);
    RegisterType<TDesktop>(idDesktop);
    // Registered although it is not a view, because it is TStreamable and has its own stream
    // constructor and Store.
    RegisterType<TStringCollection>(idStringCollection);
}
