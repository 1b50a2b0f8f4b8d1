/*
 * Maps help contexts to the one-line hints the status line shows after its keys. The table is kept
 * in ascending order of context because HintFor finds an entry by binary search, so an entry added
 * out of order can make a present context look missing. Contexts with no entry get an empty hint.
 * The gaps in the numbering (1013 to 1019, 1026, 1046 and 1047) are contexts without hints.
 */
#include "app/hints.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

// Sorted by help context.
constexpr std::pair<uint16_t, std::string_view> kHints[] = {
    {1000, "KDX Editor - System Functions"},
    {1001, "ASCII character table"},
    {1002, "Calculator"},
    {1003, "Calendar"},
    {1004, "KDX Editor - File Functions"},
    {1005, "Open an existing file"},
    {1006, "Create a new file"},
    {1007, "Save the current file"},
    {1008, "Save file using a different name"},
    {1009, "Save all files"},
    {1010, "Change the current directory"},
    {1011, "Shell to DOS"},
    {1012, "Exit from KDX Editor"},
    {1020, "KDX Editor - Edit Functions"},
    {1021, "Undo last change"},
    {1022, "Cut highlighted text from file"},
    {1023, "Copy highlighted text from file"},
    {1024, "Paste text from clipboard to file"},
    {1025, "Show clipboard"},
    {1027, "KDX Editor - Text Search Functions"},
    {1028, "Find text within file"},
    {1029, "Search for and replace text"},
    {1030, "Repeat the last find or search operation"},
    {1031, "KDX Editor - Window Functions"},
    {1032, "Resize the window"},
    {1033, "Minimize/Maximize window"},
    {1034, "Tile windows on the desktop"},
    {1035, "Cascade windows on the desktop"},
    {1036, "Switch to the next window"},
    {1037, "Switch to the previous window"},
    {1038, "Close the current window"},
    {1039, "Close all windows on the desktop"},
    {1040, "Change video mode (25 or 43/50)"},
    {1041, "KDX Editor - Default Functions"},
    {1042, "Mouse setting defaults"},
    {1043, "Color setting defaults"},
    {1044, "Save default desktop settings"},
    {1045, "Restore default desktop settings"},
    {1048, "KDX Editor - Reference Functions"},
    {1049, "Tessel Reference"},
    {1050, "Hypertessel Reference"},
    {1051, "Tessel/Hypertessel Reference"},
};

}  // namespace

std::string_view HintFor(uint16_t helpCtx) {
    // lower_bound stops at the first entry whose context is not below helpCtx. For 1026, which is
    // not in the table, it stops at 1027.
    auto it = std::lower_bound(std::begin(kHints), std::end(kHints), helpCtx,
                               [](const auto& entry, uint16_t ctx) { return entry.first < ctx; });
    // Both a context past the last entry (1052 reaches the end) and one that falls in a gap (1026
    // lands on 1027) get the empty view.
    if (it == std::end(kHints) || it->first != helpCtx) return {};
    // The view points into a table of string literals with static storage, so it stays valid for
    // the whole run.
    return it->second;
}
