/*
 * Feeds raw bytes to ParseStringTable and compares both the table it returns and the number of
 * lines it logs. A record is a key, the byte 02 and a value, closed by CR LF or by the end of the
 * input. Records without a key or separator are logged and skipped, and reading goes on with the
 * next one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "I18nTestSupport.h"
#include "game/i18n/StringTableParser.h"
#include "support/LogCapture.h"

namespace {

using game::ParseStringTable;
using game::StringTable;

struct ParseCase {
    const char* name;
    std::string bytes;
    StringTable expected;
    int logLines;  // lines the read writes about bad records
};

TEST(StringTableParserTest, ReadsRecordsByTheFileFormat) {
    // Literals are split after \x02 where a hex digit follows, because C++ would read \x02A as a
    // single escape.
    const std::vector<ParseCase> cases = {
        {"records",
         "a\x02"
         "A\r\nb\x02"
         "B\r\n",
         {{"a", "A"}, {"b", "B"}},
         0},
        {"no final line end",
         "a\x02"
         "A\r\nb\x02"
         "B",
         {{"a", "A"}, {"b", "B"}},
         0},
        {"empty records are skipped",
         "\r\n\r\na\x02"
         "A\r\n\r\n",
         {{"a", "A"}},
         0},
        {"empty file", "", {}, 0},
        {"a second separator ends the value", "k\x02v\x02w", {{"k", "v"}}, 0},
        {"empty value", "k\x02\r\n", {{"k", ""}}, 0},
        {"escapes stay as written",
         "k\x02"
         "A\\nB\\tC",
         {{"k", "A\\nB\\tC"}},
         0},
        {"a lone CR belongs to the value",
         "k\x02"
         "a\rb\r\nz\x02Z",
         {{"k", "a\rb"}, {"z", "Z"}},
         0},
        // A bare LF does not end a record: the whole file is one record.
        {"bare LF line ends",
         "a\x02"
         "A\nb\x02"
         "B\n",
         {{"a", "A\nb"}},
         1},
        {"record without separator", "junk\r\nk\x02v", {{"k", "v"}}, 1},
        {"record without key", "\x02orphan\r\nk\x02v", {{"k", "v"}}, 1},
        {"later duplicate wins", "k\x02one\r\nk\x02two\r\nm\x02M", {{"k", "two"}, {"m", "M"}}, 1},
        {"byte order mark", "\xEF\xBB\xBFk\x02v", {{"k", "v"}}, 0},
        {"invalid UTF-8 is replaced",
         "k\x02"
         "a\xFF"
         "b\r\n\xC3\x02x",
         {{"k",
           "a\xEF\xBF\xBD"
           "b"},
          {"\xEF\xBF\xBD", "x"}},
         0},
        {"Devanagari", "k\x02\xE0\xA4\xA8\xE0\xA4\xAE", {{"k", "नम"}}, 0},
    };
    for (const ParseCase& c : cases) {
        // Created before the parse and anew for each case, so logLines counts the lines of this
        // case alone.
        testsupport::LogCapture log;
        EXPECT_EQ(ParseStringTable(c.bytes), c.expected) << c.name;
        EXPECT_EQ(static_cast<int>(log.Lines().size()), c.logLines) << c.name;
    }
}

TEST(StringTableParserTest, LogLinesNameTheBadRecord) {
    testsupport::LogCapture log;
    // The first record has no separator and k comes twice, so each kind of message must appear
    // once, and k must be named.
    ParseStringTable("junk\r\nk\x02one\r\nk\x02two");
    EXPECT_EQ(log.Count("junk"), 1);
    EXPECT_EQ(log.Count("twice"), 1);
    EXPECT_TRUE(log.Contains(": k"));
}

}  // namespace
