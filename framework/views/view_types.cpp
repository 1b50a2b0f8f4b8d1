/*
 * Registers the eight framework view classes for streaming, each under its id constant from
 * view_types.h; the ids used are 1, 2, 3, 4, 6, 7, 30 and 31.
 */
#include "framework/views/view_types.h"

#include "framework/streams/streamable.h"
#include "framework/views/background.h"
#include "framework/views/desktop.h"
#include "framework/views/frame.h"
#include "framework/views/group.h"
#include "framework/views/scroll_bar.h"
#include "framework/views/scroller.h"
#include "framework/views/window.h"

void RegisterViewTypes() {
    RegisterType<TView>(idView);
    RegisterType<TFrame>(idFrame);
    RegisterType<TScrollBar>(idScrollBar);
    RegisterType<TScroller>(idScroller);
    RegisterType<TGroup>(idGroup);
    RegisterType<TWindow>(idWindow);
    RegisterType<TBackground>(idBackground);
    RegisterType<TDesktop>(idDesktop);
}
