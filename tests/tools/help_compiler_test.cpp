/*
 * Tests the help compiler from end to end. Header-style declarations become context names. Markup
 * sources are compiled, written to a byte buffer and read back through the program's help reader,
 * and the test checks the rendered lines and the positions and targets of the references. A table
 * of faulty sources checks the exact diagnostic that each fault produces, with its file and line.
 */
#include "tools/help_compiler/help_compiler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/help_contexts.h"
#include "help/help_types.h"
#include "tests/help/help_test_support.h"
#include "tools/help_compiler/context_names.h"

namespace {

// Names the compiler resolves as if they came from the context header. The tests use the real hc
// constants, so targets compare against the same numbers.
const ContextNames kNames = {
    {"hcFileMenu", hcFileMenu}, {"hcOpenFile", hcOpenFile}, {"hcSaveFile", hcSaveFile}};

TEST(HelpCompiler, ContextNamesComeFromTheHeader) {
    // Only complete "hcName = number;" declarations count. The comment line has no "=" after its
    // name, and 70000 does not fit 16 bits, so both are left out.
    const ContextNames names = ParseContextNames(
        "inline constexpr uint16_t hcSystemMenu = 1000;\n"
        "// hcComment is not a declaration\n"
        "inline constexpr uint16_t hcRefBoth = 1051;\n"
        "inline constexpr uint16_t hcTooLarge = 70000;\n");
    // ContextNames is an ordered map, so the comparison does not depend on the order of the
    // declarations.
    EXPECT_EQ(names, (ContextNames{{"hcRefBoth", 1051}, {"hcSystemMenu", 1000}}));
}

// Covers most of the markup. It has a skipped // comment line, a heading with a page name=number,
// references by header name, page name and number, a backslash-escaped blank, list items, a
// continuation line, a subheading, and a ``` block with escaped brackets.
constexpr char kSource[] = R"(// The contents first.
# Contents {contents=0}

Welcome. See [Open](hcOpenFile) and
[the keys](keys).

- first item, Ctrl+K\ B
- second [item](hcOpenFile)
  continued

## Keys

```
F3     [Open](1005)
F1     Help \[not a link\]
```

# Open a file {hcOpenFile, hcFileMenu}
Opens [a file](0).

# Keys {keys=2000}
Text.
)";

TEST(HelpCompiler, RoundTripThroughTheReader) {
    // Registration is needed before the reader can open the written bytes.
    RegisterHelpTypes();
    const CompiledHelp help = CompileHelp({{"pages.txt", kSource}}, kNames);
    // Any diagnostic fails the test and shows its file:line text.
    for (const HelpDiagnostic& error : help.Errors) ADD_FAILURE() << error.Text();
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(WriteHelp(help, std::make_unique<CapturingStream>(bytes)));

    auto reader = OpenHelp(bytes);
    ASSERT_TRUE(reader->Ok());
    const HelpIndexTable& index = reader->Index();
    // The index holds one entry per context. The page with two headings' contexts appears once for
    // each of them.
    EXPECT_EQ(std::vector<uint16_t>(index.ContextNumbers.begin(),
                                    index.ContextNumbers.begin() + index.UsedCount),
              (std::vector<uint16_t>{0, hcFileMenu, hcOpenFile, 2000}));

    std::unique_ptr<HelpPage> contents = reader->PageFor(0);
    // The lines are rendered at width 70. The title gets a rule of its own length made of byte
    // 0xCD, and a subheading gets one of 0xC4. A backslash-escaped blank and the blanks inside a
    // reference's text become byte 0xFF. A "- " line starts its own paragraph even without a blank
    // line before it. Fenced lines keep their spacing, and their escaped brackets show as plain
    // brackets.
    EXPECT_EQ(PageLines(*contents, 70),
              (std::vector<std::string>{
                  "Contents", std::string(8, '\xCD'), "", "Welcome. See Open and the\xFFkeys.", "",
                  "- first item, Ctrl+K\xFF"
                  "B",
                  "- second item continued", "", "Keys", std::string(4, '\xC4'), "", "F3     Open",
                  "F1     Help [not a link]"}));
    struct Expected {
        std::string text;
        uint16_t target;
        int line;
    };
    const std::vector<Expected> references = {{"Open", hcOpenFile, 4},
                                              {"the\xFFkeys", 2000, 4},
                                              {"item", hcOpenFile, 7},
                                              {"Open", hcOpenFile, 12}};
    ASSERT_EQ(contents->ReferenceCount(), int(references.size()));
    for (size_t i = 0; i < references.size(); ++i) {
        // References are numbered from 1 in the order they appear in the page text.
        const HelpReferencePlace place = contents->LocateReference(int(i + 1));
        EXPECT_EQ(place.Line, references[i].line) << i;
        EXPECT_EQ(place.TargetContext, references[i].target) << i;
        // Column and Length must cut exactly the reference text out of its rendered line.
        EXPECT_EQ(contents->LineText(place.Line).substr(size_t(place.Column), size_t(place.Length)),
                  references[i].text);
    }
    // Narrower, the wrapped paragraph wraps and the reference that was kept together moves.
    EXPECT_EQ(PageLines(*contents, 20)[3], "Welcome. See Open ");
    EXPECT_EQ(contents->LocateReference(2).Line, 5);

    // One page under two contexts.
    EXPECT_EQ(PageLines(*reader->PageFor(hcFileMenu), 70),
              (std::vector<std::string>{"Open a file", std::string(11, '\xCD'), "",
                                        "Opens a\xFF"
                                        "file."}));
    EXPECT_EQ(PageLines(*reader->PageFor(hcOpenFile), 70)[0], "Open a file");
    EXPECT_EQ(PageLines(*reader->PageFor(2000), 70)[0], "Keys");
}

TEST(HelpCompiler, RejectedSources) {
    struct Case {
        std::vector<HelpSource> sources;
        std::vector<std::string> errors;
    };
    // One column wider than the 78 the help window shows.
    const std::string wide(79, 'x');
    const std::vector<Case> cases = {
        {{{"a.txt", "# A {hcOpenFile}\nSee [x](hcSaveFile).\n"}},
         {"a.txt:2: reference to a page that does not exist: hcSaveFile"}},
        {{{"a.txt", "# A {1}\nfirst line\nsecond [x](nowhere)\n"}},
         {"a.txt:3: reference to a page that does not exist: nowhere"}},
        {{{"a.txt", "# A {1}\n[x](7)\n"}}, {"a.txt:2: reference to a page that does not exist: 7"}},
        {{{"a.txt", "# A {hcOpenFile}\n"}, {"b.txt", "\n# B {1005}\n"}},
         {"b.txt:2: help context 1005 is used twice: also by the page at a.txt:1"}},
        {{{"a.txt", "# A {x=3}\n# B {x=4}\n"}}, {"a.txt:2: the name 'x' is defined twice"}},
        {{{"a.txt", "# A {hcOpenFile=3}\n"}}, {"a.txt:1: the name 'hcOpenFile' is defined twice"}},
        {{{"a.txt", "# A {hcNothing}\n"}}, {"a.txt:1: unknown help context 'hcNothing'"}},
        {{{"a.txt", "# A {70000}\n"}}, {"a.txt:1: help context out of range: 70000"}},
        {{{"a.txt", "# A\n"}},
         {"a.txt:1: a page heading needs a title and its help contexts: # Title {context, ...}"}},
        {{{"a.txt", "Hello\n# A {1}\n"}}, {"a.txt:1: text before the first page heading"}},
        {{{"a.txt", "# A {1}\n\n```\nfixed\n"}}, {"a.txt:3: a ``` block without its closing ```"}},
        {{{"a.txt", "# A {1}\n```\n" + wide + "\n```\n"}},
         {"a.txt:3: a fixed line of 79 columns: the help window shows 78"}},
        {{{"a.txt", "# A {1}\n" + std::string(33000, 'x') + " [y](1)\n"}},
         {"a.txt:2: the page is too long: a reference starts past its character 32767"}},
        {{{"a.txt", "# A {1}\n[" + std::string(256, 'y') + "](1)\n"}},
         {"a.txt:2: a reference text longer than 255 characters"}},
        {{{"a.txt", "# A {1}\n" + std::string(70000, 'z') + "\n"}},
         {"a.txt:2: a paragraph longer than 65535 characters"}},
        {{{"a.txt", "# A {1}\nan [open bracket\n"}},
         {"a.txt:2: a '[' without its '](target)' (write \\[ for the character)"}},
        {{{"a.txt", "# A {1}\na\tb\n"}}, {"a.txt:2: a tab character (use blanks)"}},
        {{{"a.txt", "# A {1}\nfive \xE2\x82\xAC\n"}},
         {"a.txt:2: a character that the PC character set has no glyph for"}},
        {{{"a.txt", "# A {1}\nnote \xE2\x99\xAA\n"}},
         {"a.txt:2: a glyph that stands for a line end"}},
        {{{"a.txt", "# A [x](1) {1}\n"}}, {"a.txt:1: a reference in a page title"}},
    };
    for (const Case& c : cases) {
        const CompiledHelp help = CompileHelp(c.sources, kNames);
        std::vector<std::string> errors;
        for (const HelpDiagnostic& error : help.Errors) errors.push_back(error.Text());
        // The start of the last source is shown so that a failing case can be identified.
        EXPECT_EQ(errors, c.errors) << c.sources.back().Text.substr(0, 60);
        EXPECT_FALSE(help.Ok());
    }
}

}  // namespace
