/*
 * Checks HintFor, which turns a help context number into its hint text: each case pairs a context
 * with the expected text, and a context with no hint, down to 0 and up to 65535, must give an
 * empty string.
 */
#include "app/hints.h"

#include <gtest/gtest.h>

namespace {

TEST(Hints, TextsForContexts) {
    struct Case {
        uint16_t ctx;
        const char* hint;
    };
    const Case cases[] = {
        {1000, "KDX Editor - System Functions"},
        {1005, "Open an existing file"},
        {1012, "Exit from KDX Editor"},
        {1025, "Show clipboard"},
        {1032, "Resize the window"},
        {1040, "Change video mode (25 or 43/50)"},
        {1045, "Restore default desktop settings"},
        {1048, "KDX Editor - Reference Functions"},
        {1051, "Tessel/Hypertessel Reference"},
        // Contexts without a hint.
        {0, ""},
        {999, ""},
        {1013, ""},
        {1019, ""},
        {1026, ""},
        {1046, ""},
        {1047, ""},
        {1052, ""},
        {1054, ""},
        {65535, ""},
    };
    // Streaming the context into the message names the failing case, since the loop has no trace
    // of its own.
    for (const Case& c : cases) EXPECT_EQ(HintFor(c.ctx), c.hint) << c.ctx;
}

}  // namespace
