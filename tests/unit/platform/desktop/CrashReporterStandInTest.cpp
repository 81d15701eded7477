#include "platform/desktop/CrashReporterStandIn.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "StandInTestSupport.h"
#include "engine/Settings.h"
#include "support/Files.h"

namespace {

using testsupport::ReadFileBytes;
using standintest::TempDir;

// The reports in a folder.
std::vector<std::filesystem::path> Reports(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> reports;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        reports.push_back(entry.path());
    }
    return reports;
}

TEST(CrashReporterStandInTest, AChildDyingOnSegvLeavesAReportNamedByTheClockAndStillDiesOfTheSignal) {
    TempDir dir;
    auto folder = dir.Path() / "crashes";
    // The signal has to kill a whole process, so the crash happens in a child and the test runner
    // survives to inspect it.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto clock = std::make_shared<engine::ManualWallClock>(1798005600.75);
        platform::CrashReporterStandIn reporter(folder, clock);
        reporter.Init("");
        if (!reporter.EnableExceptionHandler()) {
            // _exit ends the child without running the test runner's own exit handlers a second
            // time. The codes 3 and 4 tell in the failure message below which step went wrong.
            _exit(3);
        }
        clock->Advance(2);  // read at the crash, not when the handler was installed
        raise(SIGSEGV);
        _exit(4);  // not reached: the signal ends the child
    }
    int status = 0;
    // Besides collecting the status, this makes sure the child has finished writing before the
    // folder is read.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);

    auto reports = Reports(folder);
    ASSERT_EQ(reports.size(), 1u);
    // The clock stood at 1798005600.75 and moved on by 2, giving 1798005602.75; the name drops the
    // fraction rather than rounding to 1798005603.
    EXPECT_EQ(reports[0].filename(), "crash-1798005602.txt");
    std::string report = ReadFileBytes(reports[0]);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(report.rfind("crash report\nsignal: 11 (SIGSEGV)\npid: " + std::to_string(child) + "\nbacktrace:\n", 0),
              0u)
        << report;
    // backtrace_symbols_fd writes one line per frame after the header.
    auto backtrace = report.find("backtrace:\n");
    ASSERT_NE(backtrace, std::string::npos);
    // The header "backtrace:\n" is 11 characters long, so a size above 12 past its start means at
    // least two characters of trace follow.
    EXPECT_GT(report.size(), backtrace + 12);
}

TEST(CrashReporterStandInTest, HandlersNeedInit) {
    platform::CrashReporterStandIn reporter({});
    EXPECT_FALSE(reporter.EnableExceptionHandler());
}

TEST(CrashReporterStandInTest, InitMakesTheReportFolder) {
    TempDir dir;
    // Neither level exists yet, so Init has to create the parent folder as well.
    auto folder = dir.Path() / "deep" / "crashes";
    platform::CrashReporterStandIn reporter(folder);
    reporter.Init("app");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

struct FolderCase {
    const char* label;
    nlohmann::json settings;
    const char* dataDir;
    const char* folder;
};

void PrintTo(const FolderCase& c, std::ostream* out) { *out << c.label; }

class CrashFolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(CrashFolderTest, ComesFromTheSettingElseTheDataFolder) {
    engine::Settings settings(GetParam().settings);
    EXPECT_EQ(platform::CrashReporterStandIn::FolderFromSettings(settings, GetParam().dataDir),
              std::filesystem::path(GetParam().folder));
}

// With neither a setting nor a data folder the result stays empty, instead of becoming a relative
// "crashes" in the working directory.
INSTANTIATE_TEST_SUITE_P(
    Folders, CrashFolderTest,
    ::testing::Values(FolderCase{"SettingWins", {{"crash", {{"dir", "/reports"}}}}, "/data", "/reports"},
                      FolderCase{"DataFolder", nlohmann::json::object(), "/data", "/data/crashes"},
                      FolderCase{"Neither", nlohmann::json::object(), "", ""}),
    [](const auto& param) { return std::string(param.param.label); });

}  // namespace
