#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <string>

#include "AnalyticsFixture.h"
#include "platform/AttributionStandIn.h"
#include "platform/CrashReporterStandIn.h"
#include "platform/PushStandIn.h"

namespace {

using analyticstest::TempDir;

// A file that cannot be opened gives an empty string, so a caller's check on the text fails
// instead of this helper.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(PushStandInTest, TagsSurviveARestartThroughTheirFile) {
    TempDir dir;
    auto file = platform::PushStandIn::TagFileIn(dir.Path());
    {
        platform::PushStandIn push(file);
        push.SendTag("level", "3");
        // The same name again replaces the value: 3, then 4, leaves one "level" entry holding 4.
        push.SendTag("level", "4");
        push.SendTag("country", "ID");
    }
    platform::PushStandIn again(file);
    EXPECT_EQ(again.Tags(), (std::map<std::string, std::string>{{"country", "ID"}, {"level", "4"}}));
}

TEST(PushStandInTest, UnreadableTagFileIsIgnored) {
    TempDir dir;
    auto file = platform::PushStandIn::TagFileIn(dir.Path());
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // PushStandIn opens it. It is valid JSON but an array, not an object.
    std::ofstream(file) << "[\"not\", \"an object\"]";
    platform::PushStandIn push(file);
    EXPECT_TRUE(push.Tags().empty());
    push.SendTag("a", "b");
    // Comparing the whole file shows that the array was replaced and not added to.
    EXPECT_EQ(nlohmann::json::parse(ReadAll(file)), (nlohmann::json{{"a", "b"}}));
}

TEST(PushStandInTest, PermissionIsAnsweredAtOnceWithTwo) {
    platform::PushStandIn push;
    // Starts at a value other than the expected status, so a callback that did not run is noticed.
    int answered = -1;
    push.RequestNotificationPermission([&answered](int status) { answered = status; });
    EXPECT_EQ(answered, 2);
    EXPECT_EQ(push.NotificationPermission(), 2);
}

TEST(AttributionStandInTest, DeviceIdIsKeptInTheDataFolder) {
    TempDir dir;
    std::string first;
    {
        platform::AttributionStandIn attribution(platform::AttributionStandIn::FromSettings({}, dir.Path()));
        first = attribution.GetDeviceId();
    }
    platform::AttributionStandIn again(platform::AttributionStandIn::FromSettings({}, dir.Path()));
    // Two empty ids would also compare equal, so the first must be shown to hold something.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(again.GetDeviceId(), first);
}

TEST(AttributionStandInTest, FailingConversionReachesTheFailureCallback) {
    engine::Settings settings(nlohmann::json{{"attribution", {{"fail", true}}}});
    platform::AttributionStandIn attribution(platform::AttributionStandIn::FromSettings(settings, {}));
    std::string failure;
    std::string success;
    platform::ConversionListener listener;
    listener.onConversionDataSuccess = [&success](const std::string& text) { success = text; };
    listener.onConversionDataFail = [&failure](const std::string& text) { failure = text; };
    // Init takes the listener by value, so both callbacks have to be set before this call.
    attribution.Init("", "", listener);
    attribution.Start();  // no engine runs: delivered at once
    EXPECT_TRUE(success.empty());
    EXPECT_FALSE(failure.empty());
}

TEST(CrashReporterStandInTest, AChildDyingOnSegvLeavesAReportAndStillDiesOfTheSignal) {
    TempDir dir;
    auto folder = dir.Path() / "crashes";
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit, which skips the exit handlers and stream buffers copied from
    // the parent. Codes 3 and 4 tell a handler that was not installed from a signal that did not
    // kill.
    if (child == 0) {
        platform::CrashReporterStandIn reporter;
        reporter.Init("", folder);
        if (!reporter.EnableExceptionHandler()) {
            _exit(3);
        }
        raise(SIGSEGV);
        _exit(4);  // not reached: the signal ends the child
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // WEXITSTATUS has a meaning only for a normal exit, which is the case in which this message is
    // printed.
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);

    std::vector<std::filesystem::path> reports;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        reports.push_back(entry.path());
    }
    ASSERT_EQ(reports.size(), 1u);
    std::string name = reports[0].filename().string();
    EXPECT_EQ(name.rfind("crash-", 0), 0u) << name;
    EXPECT_EQ(reports[0].extension(), ".txt");
    std::string report = ReadAll(reports[0]);
    EXPECT_NE(report.find("signal: 11 (SIGSEGV)"), std::string::npos) << report;
    EXPECT_NE(report.find("pid: " + std::to_string(child)), std::string::npos) << report;
    // backtrace_symbols_fd writes one line per frame after the header.
    auto backtrace = report.find("backtrace:\n");
    ASSERT_NE(backtrace, std::string::npos);
    // The header with its newline is 11 characters, so passing this check takes at least two more
    // characters after it.
    EXPECT_GT(report.size(), backtrace + 12);
}

TEST(CrashReporterStandInTest, HandlersNeedInit) {
    platform::CrashReporterStandIn reporter;
    EXPECT_FALSE(reporter.EnableExceptionHandler());
}

}  // namespace
