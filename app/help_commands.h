// Help on F1 and from the Reference menu: each request opens the help file afresh, shows one
// modal help window and closes the file again.
#pragma once

#include <cstdint>
#include <string>

#include "framework/views/events.h"

// The help file: the home directory followed directly by KDXHELP.HLP.
std::string HelpFilePath();

// The help context F1 asks for: the highlighted menu item's while a menu is open, else the
// focused view's, going down from the application (a group with a focused view of context 0
// answers its own).
uint16_t CurrentHelpContext();

// F1 (cmContextHelp): the page for the current help context. Sets ContextHelpBusy while the
// window is up; the event is cleared.
void ShowContextHelp(TEvent& event);

// cmRefTessel, cmRefHypertessel, cmRefBoth: the desktop takes the reference page's context, which
// then stays, and the page for the current help context is shown (unless a help window opened
// from the Reference menu is already up).
void ShowReferenceHelp(uint16_t command);
