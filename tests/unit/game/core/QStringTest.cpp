/*
 * Checks the string helpers of QString: clock texts built from seconds, numbered placeholders,
 * concatenation and a shared builder. The tests compare exact results, and the one for a missing
 * argument also captures the log, since the placeholder that stays in the text must be reported
 * there too.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "game/core/QString.h"
#include "support/LogCapture.h"

namespace {

using game::QString;

TEST(QStringClock, PartsArePaddedToTwoDigitsAndTheLargestIsNotWrapped) {
    struct Case {
        std::string (*format)(std::int64_t);
        std::int64_t seconds;
        const char* expected;
    };
    // 3725 seconds are 1 h, 2 min and 5 s, so HMS gives 01:02:05, while MS has no hour part and
    // gives 60 + 2 = 62 minutes. HM drops the seconds without rounding: 3659 stays at 01:00.
    const Case cases[] = {
        {QString::TimeFormat_HMS, 3725, "01:02:05"},
        {QString::TimeFormat_DHMS, 90061, "01:01:01:01"},
        {QString::TimeFormat_HM, 90000, "25:00"},
        {QString::TimeFormat_HM, 3659, "01:00"},
        {QString::TimeFormat_HMS, 0, "00:00:00"},
        {QString::TimeFormat_HMS, 360000, "100:00:00"},
        {QString::TimeFormat_MS, 5, "00:05"},
        {QString::TimeFormat_MS, 3725, "62:05"},
        {QString::TimeFormat_DHMS, 59, "00:00:00:59"},
        {QString::TimeFormat_DHMS, 100 * 86400 + 3599, "100:00:59:59"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.format(c.seconds), c.expected) << c.seconds;
    }
}

TEST(QStringFormat, NumberedPlaceholdersTakeTheirArguments) {
    EXPECT_EQ(QString::Format("{0} won {1} chips", "Ann", 250), "Ann won 250 chips");
    EXPECT_EQ(QString::Format("{1}-{0}-{1}", std::string("a"), 'b'), "b-a-b");
    EXPECT_EQ(QString::Format("{0} {1} {2}", 1.5, 2.0, true), "1.5 2 True");
    // Doubled braces stand for literal ones, so {{0}} takes no argument.
    EXPECT_EQ(QString::Format("{{0}} is {0}", -3), "{0} is -3");
    EXPECT_EQ(QString::Format("no placeholders"), "no placeholders");
    EXPECT_EQ(QString::Format("{x} {} {"), "{x} {} {");
}

TEST(QStringFormat, APlaceholderWithoutArgumentIsKeptAndLogged) {
    testsupport::LogCapture log;
    EXPECT_EQ(QString::Format("{0} and {2}", "a", "b"), "a and {2}");
    EXPECT_TRUE(log.Contains("{2}"));
}

TEST(QStringConcat, JoinsTextsAndValues) {
    EXPECT_EQ(QString::Concat("a", "b"), "ab");
    EXPECT_EQ(QString::Concat("x", 12, std::string("y")), "x12y");
    EXPECT_EQ(QString::Concat(std::vector<std::string>{"1", "2", "3"}), "123");
    EXPECT_EQ(QString::Concat(std::vector<std::string>{}), "");
}

TEST(QStringShareBuilder, IsEmptiedOnEveryUse) {
    // The second call returns the builder already emptied, so text must be taken out before the
    // next call.
    QString::GetShareStringBuilder() += "left over";
    EXPECT_TRUE(QString::GetShareStringBuilder().empty());
}

}  // namespace
