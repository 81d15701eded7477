/*
 * Covers the log that appends one JSON object per line for an event. Append stamps each line with
 * the local time of its clock, which is either injected or taken from the running engine, and
 * reports failure by returning false. LocalIsoTime, which does the formatting, is also tested
 * alone over several zones and fractions of a second.
 */
#include "platform/desktop/EventLogFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "StandInTestSupport.h"
#include "engine/Engine.h"
#include "support/SimulatedEngine.h"

namespace {

using standintest::IndiaClock;
using standintest::ReadRawLines;
using standintest::TempDir;

TEST(EventLogFileTest, WritesOneLineOfTimeSdkEventAndValuesInThatOrder) {
    TempDir dir;
    platform::EventLogFile file(dir.Path() / "events.jsonl", IndiaClock());
    // Revenue is passed before currency, but the line expected below lists the values sorted by
    // name. The outer fields keep their fixed order instead.
    ASSERT_TRUE(file.Append("attribution", "af_purchase", {{"af_revenue", "0.5"}, {"af_currency", "USD"}}));
    ASSERT_TRUE(file.Append("analytics", "Game_start", {}));
    EXPECT_EQ(ReadRawLines(dir.Path() / "events.jsonl"),
              (std::vector<std::string>{
                  R"({"time":"2026-12-23T11:30:00+05:30","sdk":"attribution","event":"af_purchase",)"
                  R"("values":{"af_currency":"USD","af_revenue":"0.5"}})",
                  R"({"time":"2026-12-23T11:30:00+05:30","sdk":"analytics","event":"Game_start","values":{}})"}));
}

TEST(EventLogFileTest, EachLineCarriesTheInjectedClocksTimeWhenWritten) {
    TempDir dir;
    // The test and the log share this clock, so advancing it here changes what the next Append
    // reads.
    auto clock = IndiaClock();
    platform::EventLogFile file(dir.Path() / "events.jsonl", clock);
    file.Append("analytics", "first", {});
    // Ninety seconds take the local time from 11:30:00 to 11:31:30; a time fixed at construction
    // would fail the second check.
    clock->Advance(90);
    file.Append("analytics", "second", {});
    auto lines = ReadRawLines(dir.Path() / "events.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("\"2026-12-23T11:30:00+05:30\""), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("\"2026-12-23T11:31:30+05:30\""), std::string::npos) << lines[1];
}

TEST(EventLogFileTest, DefaultClockIsTheRunningEnginesWallClock) {
    // The log below is given no clock, so this engine must exist by the time it needs one.
    engine::Engine engine(testsupport::SimulatedOptions(IndiaClock()));
    TempDir dir;
    platform::EventLogFile file(dir.Path() / "events.jsonl");
    file.Append("analytics", "Game_start", {});
    auto lines = ReadRawLines(dir.Path() / "events.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"2026-12-23T11:30:00+05:30\""), std::string::npos) << lines[0];
}

TEST(EventLogFileTest, EmptyPathWritesNothingAndSucceeds) {
    // A log without a path is a valid way to turn writing off, so callers see success.
    platform::EventLogFile file;
    EXPECT_TRUE(file.Append("analytics", "Game_start", {}));
}

TEST(EventLogFileTest, UnwritableFileIsReportedNotThrown) {
    TempDir dir;
    // Append does not create missing parent folders; the file cannot be opened and the caller gets
    // false.
    platform::EventLogFile file(dir.Path() / "missing-folder" / "events.jsonl", IndiaClock());
    EXPECT_FALSE(file.Append("analytics", "Game_start", {}));
}

// One clock reading and its expected text: utc in seconds since 1970, zoneOffset in seconds,
// positive when local time is ahead of UTC.
struct LocalTimeCase {
    const char* label;
    double utc;
    int zoneOffset;
    const char* local;
};

void PrintTo(const LocalTimeCase& c, std::ostream* out) { *out << c.label; }

class LocalIsoTimeTest : public ::testing::TestWithParam<LocalTimeCase> {};

TEST_P(LocalIsoTimeTest, ReadsTheClockInItsZoneToTheNearestSecond) {
    engine::ManualWallClock clock(GetParam().utc, GetParam().zoneOffset);
    EXPECT_EQ(platform::EventLogFile::LocalIsoTime(clock), GetParam().local);
}

// An offset of 5 * 3600 + 1800 is 19800 seconds, printed as +05:30. Seven hours back from 06:00
// gives 23:00 on the day before, so the date has to move too. Seconds are rounded: .6 goes up to
// 06:00:01 and .4 stays at 06:00:00.
INSTANTIATE_TEST_SUITE_P(
    Zones, LocalIsoTimeTest,
    ::testing::Values(LocalTimeCase{"HalfHourAhead", 1798005600.0, 5 * 3600 + 1800, "2026-12-23T11:30:00+05:30"},
                      LocalTimeCase{"Utc", 1798005600.0, 0, "2026-12-23T06:00:00+00:00"},
                      LocalTimeCase{"BehindIntoThePreviousDay", 1798005600.0, -7 * 3600, "2026-12-22T23:00:00-07:00"},
                      LocalTimeCase{"RoundsUpFromHalfASecond", 1798005600.6, 0, "2026-12-23T06:00:01+00:00"},
                      LocalTimeCase{"RoundsDownBelowHalfASecond", 1798005600.4, 0, "2026-12-23T06:00:00+00:00"}),
    [](const auto& param) { return std::string(param.param.label); });

}  // namespace
