#include "app/command_line.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

TEST(CommandLine, NoParameters) {
    StartupParams p = ParseCommandLine({});
    EXPECT_FALSE(p.HasParameters);
    EXPECT_EQ(p.HomeDir, "");
    EXPECT_EQ(p.OpenMask, "*.*");
    EXPECT_EQ(p.StartFile, "");
    EXPECT_EQ(p.ListFile, "");
    EXPECT_EQ(p.SkipAbout, "N");
}

TEST(CommandLine, ParameterRules) {
    struct Case {
        std::vector<std::string> args;
        std::string openMask, startFile, skipAbout;
    };
    const Case cases[] = {
        // One parameter: the rest are empty; the wildcard too, and About is not skipped.
        {{"home/"}, "", "", ""},
        {{"h", "NUL", "NUL", "", "Y"}, "*.*", "", "Y"},
        // The NUL comparisons are case-sensitive.
        {{"h", "nul", "nul"}, "nul", "nul", ""},
        // Only the first character of the fifth parameter counts.
        {{"h", "*.c", "a.c", "", "Yes please"}, "*.c", "a.c", "Y"},
        {{"h", "*.c", "a.c", "", "y"}, "*.c", "a.c", "y"},
    };
    for (const Case& c : cases) {
        StartupParams p = ParseCommandLine(c.args);
        EXPECT_TRUE(p.HasParameters);
        EXPECT_EQ(p.HomeDir, c.args[0]);
        EXPECT_EQ(p.OpenMask, c.openMask) << c.args.size();
        EXPECT_EQ(p.StartFile, c.startFile);
        EXPECT_EQ(p.SkipAbout, c.skipAbout);
    }
}

TEST(CommandLine, LongNamesAreCut) {
    std::string longName(400, 'a');
    StartupParams p = ParseCommandLine({longName, longName, longName, longName});
    EXPECT_EQ(p.HomeDir.size(), kMaxStringLength);
    EXPECT_EQ(p.OpenMask.size(), kMaxStringLength);
    EXPECT_EQ(p.StartFile.size(), kMaxStringLength);
    EXPECT_EQ(p.ListFile.size(), kMaxStringLength);
}

class FindOnPathTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char tmpl[] = "/tmp/kdx_findXXXXXX";
        root_ = mkdtemp(tmpl);
        mkdir((root_ + "/a").c_str(), 0755);
        mkdir((root_ + "/b").c_str(), 0755);
        std::ofstream(root_ + "/b/KDXEDIT.DSK") << "x";
        mkdir((root_ + "/a/KDXEDIT.DSK").c_str(), 0755);  // a directory of the same name
    }
    void TearDown() override { std::system(("rm -rf " + root_).c_str()); }
    std::string root_;
};

TEST_F(FindOnPathTest, SearchRules) {
    const std::string a = root_ + "/a", b = root_ + "/b";
    // The directory of the same name does not count; the next entry's file does.
    EXPECT_EQ(FindOnPath("KDXEDIT.DSK", a + ";" + b), b + "/KDXEDIT.DSK");
    // An entry ending in "/" is joined directly.
    EXPECT_EQ(FindOnPath("KDXEDIT.DSK", b + "/"), b + "/KDXEDIT.DSK");
    EXPECT_EQ(FindOnPath("KDXEDIT.DSK", a), "");
    EXPECT_EQ(FindOnPath("KDXEDIT.DSK", ""), "");
    EXPECT_EQ(FindOnPath("", b), "");
    // The name itself is tried first, relative to the current directory.
    EXPECT_EQ(FindOnPath(b + "/KDXEDIT.DSK", a), b + "/KDXEDIT.DSK");
    EXPECT_EQ(FindOnPath("KDXEDIT.DSK", ";;" + b), b + "/KDXEDIT.DSK");
}

}  // namespace
