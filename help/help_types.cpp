/*
 * Registers the two help record types under their stream ids.
 */
#include "help/help_types.h"

#include "framework/streams/streamable.h"
#include "help/help_index.h"
#include "help/help_page.h"

void RegisterHelpTypes() {
    RegisterType<HelpPage>(idHelpPage);
    RegisterType<HelpIndexTable>(idHelpIndexTable);
}
