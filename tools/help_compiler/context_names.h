// The names of the program's help contexts, read from the header that declares them, so the help
// sources and the program share one list.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

using ContextNames = std::map<std::string, uint16_t, std::less<>>;

// Every "hcName = number;" declaration of the header text. Empty when it has none.
ContextNames ParseContextNames(std::string_view header);
