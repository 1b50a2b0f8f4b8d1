/*
 * Forwards to the running application, doing nothing when there is none.
 */
#include "framework/views/system_clipboard.h"

#include "framework/views/program.h"

void CopyToSystemClipboard(std::string_view text) {
    if (TProgram::Application) TProgram::Application->CopyToSystemClipboard(text);
}
