// What `kdxedit --help` and `kdxedit --version` print: the only words the program takes as
// options, and only as its one parameter. Anything else is the positional command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

// The program's version.
inline constexpr const char* kProgramVersion = "1.10";

// The text to print for a parameter list that asks for the usage or the version, or none when
// the parameters are the positional command line.
std::optional<std::string> ProgramInfo(const std::vector<std::string>& args);
