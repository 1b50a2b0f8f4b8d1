/*
 * Checks the clipboard path: code page 437 text becomes UTF-8 with LF line ends, is Base64-encoded
 * and wrapped in an OSC 52 sequence.
 */
#include "framework/platform/clipboard_sequence.h"

#include <gtest/gtest.h>

namespace term {
namespace {

TEST(ClipboardSequence, Base64OfTheStandardVectors) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\xff\xfe\x00\x80", 4), "//4AgA=="},
    };
    for (const auto& [bytes, encoded] : cases) EXPECT_EQ(Base64(bytes), encoded) << bytes;
}

TEST(ClipboardSequence, TextGoesOutAsUtf8WithLfLineEnds) {
    // A lone CR and a CR LF pair each become one LF, so "\r\r\n\n" gives three line feeds.
    const std::pair<std::string, std::string> cases[] = {
        {"one\r\ntwo", "one\ntwo"},
        {"a\rb\nc\r\n", "a\nb\nc\n"},
        {"\r\r\n\n", "\n\n\n"},
        {"tab\there", "tab\there"},
        {std::string("caf\x82 \x01 \xdb"), "café ☺ █"},
    };
    for (const auto& [cp437, utf8] : cases) EXPECT_EQ(ClipboardText(cp437), utf8) << cp437;
}

TEST(ClipboardSequence, IsOsc52ForTheClipboardEndedByBel) {
    // The payload is the Base64 of "one\ntwo", after the "c" clipboard target.
    EXPECT_EQ(ClipboardSequence("one\ntwo"), "\x1b]52;c;b25lCnR3bw==\x07");
}

}  // namespace
}  // namespace term
