// The help file built from help/pages: every help context the program can ask for has a page of
// its own, and the pages form one web around the contents.
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "app/app_menu.h"
#include "app/help_contexts.h"
#include "framework/menus/menu_bar.h"
#include "framework/streams/file_stream.h"
#include "help/help_file_reader.h"
#include "help/help_types.h"
#include "tests/app/app_test_support.h"

namespace {

// Walks a menu's linked item list depth first, skipping separator lines. It collects the help
// context of every other item, including submenu titles, whose submenus it then descends into. A
// null menu adds nothing.
void CollectContexts(const TMenu* menu, std::set<uint16_t>& contexts) {
    for (const TMenuItem* item = menu ? menu->Items.get() : nullptr; item;
         item = item->Next.get()) {
        if (item->IsLine()) continue;
        contexts.insert(item->HelpCtx);
        if (item->IsSubMenu()) CollectContexts(item->SubMenu.get(), contexts);
    }
}

// What F1 can ask for: the menus' items and titles, the dialogs and accessories that carry a
// context, the reference pages and the desktop's 0.
std::set<uint16_t> ContextsAskedFor() {
    // Contexts that the menu walk cannot find are seeded here; the set drops any duplicates the
    // walk adds.
    std::set<uint16_t> contexts = {0,
                                   hcAsciiTable,
                                   hcCalculator,
                                   hcCalendar,
                                   hcChangeDirDialog,
                                   hcMouseDialog,
                                   hcColorDialog,
                                   hcRefTessel,
                                   hcRefHypertessel,
                                   hcRefBoth};
    // Builds the real 80x25 menu bar only to walk its menus; the unique_ptr frees it on return.
    std::unique_ptr<TMenuBar> bar(MakeMenuBar(TRect(0, 0, 80, 25)));
    CollectContexts(bar->Menu, contexts);
    return contexts;
}

class ShippedHelpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The help types are registered before the reader opens the help file that the build
        // writes.
        RegisterHelpTypes();
        reader = std::make_unique<HelpFileReader>(
            std::make_unique<TDosStream>(KDX_BINARY_DIR "/KDXHELP.HLP", stOpenRead));
        // A failed ASSERT in SetUp stops the test before it can read from a reader that did not
        // open.
        ASSERT_TRUE(reader->Ok()) << "the build writes " KDX_BINARY_DIR "/KDXHELP.HLP";
        const HelpIndexTable& index = reader->Index();
        // Only the first UsedCount slots of the index hold contexts.
        for (uint16_t slot = 0; slot < index.UsedCount; ++slot) {
            present.insert(index.ContextNumbers[slot]);
        }
    }
    // Where each page's references lead.
    std::map<uint16_t, std::set<uint16_t>> Links() {
        std::map<uint16_t, std::set<uint16_t>> links;
        for (uint16_t context : present) {
            std::unique_ptr<HelpPage> page = reader->PageFor(context);
            // Every page is wrapped at 70 columns before its references are counted or located,
            // the same width both tests use.
            page->SetWrapWidth(70);
            // References are numbered from 1 to ReferenceCount inclusive.
            for (int i = 1; i <= page->ReferenceCount(); ++i) {
                links[context].insert(page->LocateReference(i).TargetContext);
            }
        }
        return links;
    }

    std::unique_ptr<HelpFileReader> reader;
    std::set<uint16_t> present;
};

TEST_F(ShippedHelpTest, EveryContextAskedForHasItsOwnPage) {
    const std::set<uint16_t> asked = ContextsAskedFor();
    // hcOpenFile only enters the set through the menu walk, so its presence proves the walk ran.
    ASSERT_EQ(asked.count(hcOpenFile), 1u) << "the menus were walked";
    for (uint16_t context : asked) {
        EXPECT_EQ(present.count(context), 1u) << "no page for help context " << context;
        std::unique_ptr<HelpPage> page = reader->PageFor(context);
        page->SetWrapWidth(70);
        // Each asked-for page needs more than three lines and at least one reference, so no page
        // is a stub or a dead end.
        EXPECT_GT(page->LineCount(), 3) << "help context " << context;
        EXPECT_GT(page->ReferenceCount(), 0) << "help context " << context;
    }
}

TEST_F(ShippedHelpTest, EveryReferenceLeadsToAPageAndEveryPageToTheContents) {
    const std::map<uint16_t, std::set<uint16_t>> links = Links();
    for (const auto& [from, targets] : links) {
        for (uint16_t target : targets) {
            EXPECT_EQ(present.count(target), 1u) << "page " << from << " refers to " << target;
        }
    }
    // Walks the references from one page; answers every page reached.
    auto reached = [&](uint16_t start) {
        std::set<uint16_t> seen = {start};
        std::vector<uint16_t> todo = {start};
        while (!todo.empty()) {
            const uint16_t page = todo.back();
            todo.pop_back();
            auto it = links.find(page);
            if (it == links.end()) continue;
            for (uint16_t target : it->second) {
                if (seen.insert(target).second) todo.push_back(target);
            }
        }
        return seen;
    };
    // Every page must be reachable from the contents page (context 0), and every page must lead
    // back to it.
    EXPECT_EQ(reached(0), present) << "pages that the contents does not lead to";
    for (uint16_t context : present) {
        EXPECT_EQ(reached(context).count(0), 1u) << "page " << context << " leads nowhere";
    }
}

}  // namespace
