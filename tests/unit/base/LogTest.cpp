/*
 * Checks a log channel on its own and then the process-wide log. A channel filters by level and
 * hands a line either to its sink unchanged or, without a sink, to stderr through its formatter.
 * Collected stands in as the sink, and GoogleTest's capture reads stderr.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/Log.h"
#include "base/LogChannel.h"

namespace {

using base::LogChannel;
using base::LogLevel;

// The formatter the channels are given. Its tag makes it visible whether a line went through
// formatting.
std::string Tagged(LogLevel level, std::string_view line) {
    return (level == LogLevel::Error ? "E " : "I ") + std::string(line);
}

// Keeps what a channel hands its sink.
struct Collected {
    std::vector<std::pair<LogLevel, std::string>> lines;
    LogChannel::Sink Sink() {
        // The lambda holds this, so the Collected object must stay in place and outlive every
        // write to the channel. The line is copied into a string because the view may not last
        // beyond the call.
        return [this](LogLevel level, std::string_view line) { lines.emplace_back(level, line); };
    }
};

TEST(LogChannel, DropsLinesBelowTheThresholdAndEverythingWhenOff) {
    struct Case {
        LogLevel threshold;
        std::size_t kept;  // of one Debug, Info, Warning and Error line
    };
    for (const Case& c : {Case{LogLevel::Debug, 4}, Case{LogLevel::Info, 3}, Case{LogLevel::Warning, 2},
                          Case{LogLevel::Error, 1}, Case{LogLevel::Off, 0}}) {
        LogChannel channel(Tagged, c.threshold);
        Collected collected;
        channel.SetSink(collected.Sink());
        for (LogLevel level : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error}) {
            channel.Write(level, "line");
        }
        // Off serves as a threshold only. Writing at that level must add nothing, even with the
        // Debug threshold, so the counts stay as listed.
        channel.Write(LogLevel::Off, "never a line of its own");
        EXPECT_EQ(collected.lines.size(), c.kept) << "threshold " << static_cast<int>(c.threshold);
    }
}

TEST(LogChannel, TheSinkGetsTheLineAsWritten) {
    LogChannel channel(Tagged, LogLevel::Info);
    Collected collected;
    channel.SetSink(collected.Sink());
    channel.Write(LogLevel::Error, "two\nlines");
    ASSERT_EQ(collected.lines.size(), 1u);
    EXPECT_EQ(collected.lines[0].first, LogLevel::Error);
    // Neither the "E " tag nor a replaced line break appears: formatting belongs to the stderr
    // path alone.
    EXPECT_EQ(collected.lines[0].second, "two\nlines");
}

TEST(LogChannel, StderrGetsOneFormattedLinePerWrite) {
    LogChannel channel(Tagged, LogLevel::Info);
    Collected collected;
    channel.SetSink(collected.Sink());
    channel.SetSink({});  // back to stderr
    testing::internal::CaptureStderr();
    channel.Write(LogLevel::Error, "forged\nline\rhere");
    channel.Write(LogLevel::Info, "plain");
    // Both \n and \r turn into spaces, so text inside a message can't pass for a second log line.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "E forged line here\nI plain\n");
    EXPECT_TRUE(collected.lines.empty());
}

// The process log is shared by every test of this program: each test leaves it off.
class ProcessLog : public ::testing::Test {
protected:
    void TearDown() override {
        // A test's Collected is already destroyed when TearDown runs, so the sink that points to
        // it has to go before anything else is logged.
        base::Log::SetSink({});
        base::Log::SetEnabled(false);
    }
};

TEST_F(ProcessLog, IsSilentUntilEnabled) {
    Collected collected;
    base::Log::SetSink(collected.Sink());
    // Having a sink is not enough: with the log disabled even an error is dropped, and it is not
    // delivered later.
    base::Log::SetEnabled(false);
    base::Log::Error("dropped");
    EXPECT_FALSE(base::Log::Enabled());
    base::Log::SetEnabled(true);
    base::Log::Info("kept");
    base::Log::Warning("kept too");
    EXPECT_TRUE(base::Log::Enabled());
    ASSERT_EQ(collected.lines.size(), 2u);
    EXPECT_EQ(collected.lines[0].second, "kept");
    EXPECT_EQ(collected.lines[1].first, LogLevel::Warning);
}

TEST_F(ProcessLog, MarksErrorsOnStderr) {
    base::Log::SetEnabled(true);
    testing::internal::CaptureStderr();
    base::Log::Info("started");
    base::Log::Error("failed");
    // Unlike Tagged, the process log leaves an info line bare and marks only the error.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "started\n[error] failed\n");
}

}  // namespace
