// The one-line hint that the status line shows for a help context.
#pragma once

#include <cstdint>
#include <string_view>

// The hint for a help context, or the empty string for a context without one.
std::string_view HintFor(uint16_t helpCtx);
