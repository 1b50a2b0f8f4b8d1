/*
 * Tests the wildcard matcher, the directory listing and the path helpers declared in the included
 * header. WildcardMatch is checked against a table of wildcard and name pairs. A fixture makes a
 * fresh directory under /tmp for each test and removes it afterwards, so ReadDirectory and
 * ReadSubdirectories see only what the test creates. FExpand and SplitPath are checked on plain
 * strings and on a symbolic link.
 */
#include "framework/dialogs/file_search.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(WildcardMatch, Cases) {
    struct Case {
        const char* wildcard;
        const char* name;
        bool match;
    };
    // The table shows that case is ignored, that "*.*" also takes names without a dot, that "*"
    // takes the empty name, that an empty wildcard matches nothing, and that the wildcard must
    // cover the whole name, so a trailing "~" or ".bak" fails.
    const Case cases[] = {
        {"*.*", "README", true},
        {"*.*", "notes.txt", true},
        {"*.txt", "NOTES.TXT", true},
        {"*.TXT", "notes.txt", true},
        {"*.txt", "notes.txt~", false},
        {"?.c", "a.c", true},
        {"?.c", "ab.c", false},
        {"a*b*c", "aXXbYYc", true},
        {"a*b*c", "aXXbYY", false},
        {"*", "", true},
        {"", "x", false},
        {"*.cpp", "x.cpp.bak", false},
        {"**a", "bba", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WildcardMatch(c.wildcard, c.name), c.match) << c.wildcard << " vs " << c.name;
    }
}

class TempDir : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the six trailing X's in place, so the pattern must be a writable array,
        // and dir_ is set only after the call succeeds.
        char pattern[] = "/tmp/kdx_fs_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    void Touch(const std::string& name, const std::string& text = "") {
        std::ofstream(dir_ + "/" + name) << text;
    }
    std::string dir_;
};

std::vector<std::string> Names(const std::vector<TSearchRec>& recs) {
    std::vector<std::string> names;
    // Directories get a trailing "/" so the expected lists can tell them apart from files.
    for (const TSearchRec& r : recs) names.push_back(r.Name + (r.IsDirectory ? "/" : ""));
    return names;
}

TEST_F(TempDir, ListsMatchingFilesThenDirectoriesAndHidesDotNames) {
    Touch("b.txt", "12345");
    Touch("A.TXT");
    Touch("c.cpp");
    Touch(".hidden.txt");
    mkdir((dir_ + "/sub").c_str(), 0755);
    mkdir((dir_ + "/.git").c_str(), 0755);
    using V = std::vector<std::string>;
    // Files come before directories and "../" comes last. Names starting with a dot are hidden
    // unless the wildcard itself starts with one.
    EXPECT_EQ(Names(ReadDirectory(dir_, "*.txt")), (V{"A.TXT", "b.txt", "sub/", "../"}));
    EXPECT_EQ(Names(ReadDirectory(dir_, "*.*")), (V{"A.TXT", "b.txt", "c.cpp", "sub/", "../"}));
    EXPECT_EQ(Names(ReadDirectory(dir_, ".*")), (V{".hidden.txt", ".git/", "sub/", "../"}));
    auto recs = ReadDirectory(dir_, "b.txt");
    ASSERT_EQ(recs[0].Name, "b.txt");
    EXPECT_EQ(recs[0].Size, 5);
    EXPECT_EQ(ReadSubdirectories(dir_), (V{"sub"}));
    // A directory that does not exist still yields the parent entry on its own.
    EXPECT_EQ(Names(ReadDirectory(dir_ + "/missing", "*.*")), (V{"../"}));
    // At the root there is no parent, so the list is either empty or does not end in "../".
    EXPECT_TRUE(Names(ReadDirectory("/", "no-such-name-here")).empty() ||
                Names(ReadDirectory("/", "no-such-name-here")).back() != "../");
}

TEST_F(TempDir, ExpandsPaths) {
    EXPECT_EQ(FExpand("a/./b/../c.txt", "/x/y/"), "/x/y/a/c.txt");
    EXPECT_EQ(FExpand("/../..", "/x/"), "/");
    EXPECT_EQ(FExpand("//u//v/", "/"), "/u/v/");
    Touch("target.txt");
    ASSERT_EQ(symlink((dir_ + "/target.txt").c_str(), (dir_ + "/link.txt").c_str()), 0);
    char real[4096];
    ASSERT_NE(realpath(dir_.c_str(), real), nullptr);
    // The link resolves to its target, and the expected path is built from the canonical form of
    // dir_ given by realpath.
    EXPECT_EQ(FExpand("link.txt", dir_), std::string(real) + "/target.txt");
    std::string d, n;
    SplitPath("/a/b/c.txt", d, n);
    EXPECT_EQ(d, "/a/b/");
    EXPECT_EQ(n, "c.txt");
}

}  // namespace
