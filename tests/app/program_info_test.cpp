// --help and --version are the only options, and only as the one parameter.
#include "app/program_info.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ::testing::HasSubstr;

TEST(ProgramInfoTest, HelpNamesTheFiveParameters) {
    std::optional<std::string> help = ProgramInfo({"--help"});
    ASSERT_TRUE(help.has_value());
    for (const char* parameter : {"HOMEDIR", "WILDCARD", "FILE", "LISTFILE", "Y "}) {
        EXPECT_THAT(*help, HasSubstr(parameter));
    }
    EXPECT_THAT(*help, HasSubstr("Usage: kdxedit [HOMEDIR [WILDCARD [FILE [LISTFILE [Y]]]]]"));
}

TEST(ProgramInfoTest, VersionLine) {
    EXPECT_EQ(ProgramInfo({"--version"}),
              "kdxedit (KDX Editor) " + std::string(kProgramVersion) + "\n");
}

// Anything else is the positional command line: the first parameter is the home directory.
TEST(ProgramInfoTest, OtherParametersAreTheCommandLine) {
    const std::vector<std::vector<std::string>> lines = {
        {},     {"--help", "x"}, {"x", "--help"}, {"--version", ""},
        {"-h"}, {"--HELP"},      {"help"},        {"--help "},
    };
    for (const std::vector<std::string>& args : lines) {
        EXPECT_FALSE(ProgramInfo(args).has_value()) << args.size();
    }
}

}  // namespace
