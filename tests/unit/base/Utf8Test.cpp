/*
 * Pins down how UTF-8 is repaired, judged and cut, using byte sequences at the edges of the
 * encoding. Repaired and truncated results are passed to the validity check as well, so the three
 * functions must agree on what is well formed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Utf8.h"

namespace {

TEST(Utf8, SanitizingReplacesEachInvalidPartOnce) {
    struct Case {
        std::string bytes;
        std::string expected;
    };
    // The encoding of U+FFFD, the replacement character.
    const std::string bad = "\xEF\xBF\xBD";
    // A cut-off but possible start such as E0 A4 counts as one part. C0 can never start a
    // character, and ED cannot be followed by A0, so there each byte is replaced separately. The
    // stray-byte literal is split because "\x80b" would be read as one longer hex escape.
    const std::vector<Case> cases = {
        {"plain", "plain"},
        {"\xE0\xA4\xA8", "\xE0\xA4\xA8"},             // a whole Devanagari letter
        {"\xE0\xA4", bad},                            // cut short at the end
        {"\xE0\xA4x", bad + "x"},                     // cut short before ASCII
        {"\xC0\xAF", bad + bad},                      // overlong form
        {"\xED\xA0\x80", bad + bad + bad},            // a surrogate
        {"\xF4\x90\x80\x80", bad + bad + bad + bad},  // above U+10FFFF
        {"\xF0\x9F\x8E\xB0", "\xF0\x9F\x8E\xB0"},     // four bytes
        {"a\x80"
         "b",
         "a" + bad + "b"},  // a stray continuation byte
    };
    for (const Case& c : cases) {
        EXPECT_EQ(base::SanitizeUtf8(c.bytes), c.expected);
        EXPECT_TRUE(base::IsValidUtf8(base::SanitizeUtf8(c.bytes)));
    }
}

TEST(Utf8, OnlyWellFormedTextIsValid) {
    // The replacement character is itself valid input, so repaired text passes.
    for (const char* good : {"", "plain", "J\xC3\xA3o", "\xE0\xA4\xA8", "\xF0\x9F\x8E\xB0", "\xEF\xBF\xBD"}) {
        EXPECT_TRUE(base::IsValidUtf8(good)) << '"' << good << '"';
    }
    for (const char* bad :
         {"\xA3", "a\x80", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82", "\xFF"}) {
        EXPECT_FALSE(base::IsValidUtf8(bad)) << '"' << bad << '"';
    }
}

TEST(Utf8, TruncatingNeverSplitsACharacter) {
    struct Case {
        std::string text;
        std::size_t maxBytes;
        std::string expected;
    };
    const std::string e = "\xC3\xA9";             // two bytes
    const std::string na = "\xE0\xA4\xA8";        // three bytes
    const std::string coin = "\xF0\x9F\x8E\xB0";  // four bytes
    // With "ab" and a two-byte letter, a limit of 3 falls inside the letter, so only the 2 bytes
    // of "ab" remain; a limit of 4 keeps it whole.
    const std::vector<Case> cases = {
        {"short", 10, "short"}, {"exactly", 7, "exactly"}, {"abcdef", 3, "abc"},
        {"ab" + e, 3, "ab"},    {"ab" + e, 4, "ab" + e},   {na + na, 5, na},
        {coin + "x", 3, ""},    {coin + "x", 4, coin},     {e, 0, ""},
    };
    for (const Case& c : cases) {
        std::string_view cut = base::TruncateUtf8(c.text, c.maxBytes);
        EXPECT_EQ(cut, c.expected) << c.text << " to " << c.maxBytes;
        EXPECT_TRUE(base::IsValidUtf8(cut));
    }
}

}  // namespace
