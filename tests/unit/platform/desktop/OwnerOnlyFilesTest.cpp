// Every file the stand-ins write into the player's data folder is owner-only,
// whatever the process's umask.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "engine/Settings.h"
#include "platform/desktop/AttributionStandIn.h"
#include "platform/desktop/CrashReporterStandIn.h"
#include "platform/desktop/EventLogFile.h"
#include "platform/desktop/PushStandIn.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace {

using testsupport::PermissionBits;
using testsupport::TempDir;

struct WrittenFile {
    // Also used as the test's name suffix, so it must be unique and made of letters and digits.
    const char* name;
    // Makes the stand-in write its file into the data folder; gives the file's path.
    std::filesystem::path (*write)(const std::filesystem::path& dataDir);
    // Compared exactly: 0600 for files, and 0700 for a folder, whose owner needs the execute bit
    // to enter it.
    unsigned mode;
};

void PrintTo(const WrittenFile& file, std::ostream* out) { *out << file.name; }

// Opens the umask for the length of a test. With a mask of 0 the system removes no permission
// bits, so a tight mode can come only from the code that made the file.
class StandInFiles : public ::testing::TestWithParam<WrittenFile> {
protected:
    // umask returns the previous mask as it sets the new one. It belongs to the whole process, so
    // the destructor must put it back for later tests.
    StandInFiles() : oldMask_(::umask(0)) {}
    ~StandInFiles() override { ::umask(oldMask_); }

private:
    mode_t oldMask_;
};

TEST_P(StandInFiles, AreOwnerOnlyUnderAnOpenUmask) {
    TempDir dir;
    auto file = GetParam().write(dir.Path());
    // Checked first, so a writer that made nothing is not mistaken for one with wrong permissions.
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    EXPECT_EQ(PermissionBits(file), GetParam().mode) << file;
}

INSTANTIATE_TEST_SUITE_P(
    Platform, StandInFiles,
    ::testing::Values(
        WrittenFile{"EventLog",
                    [](const std::filesystem::path& dataDir) {
                        platform::EventLogFile events(dataDir / "analytics.jsonl");
                        events.Append("analytics", "Game_start", {});
                        return events.File();
                    },
                    0600u},
        WrittenFile{"PushTags",
                    [](const std::filesystem::path& dataDir) {
                        auto file = platform::PushStandIn::TagFileIn(dataDir);
                        // The temporary is gone after this statement, but its tag file stays for
                        // the check.
                        platform::PushStandIn(file).SendTag("level", "3");
                        return file;
                    },
                    0600u},
        WrittenFile{"AttributionId",
                    [](const std::filesystem::path& dataDir) {
                        auto options = platform::AttributionStandIn::FromSettings({}, dataDir);
                        // Constructing it is enough: the id file is written without any call.
                        platform::AttributionStandIn attribution(options);
                        return options.idFile;
                    },
                    0600u},
        WrittenFile{"CrashFolder",
                    [](const std::filesystem::path& dataDir) {
                        platform::CrashReporterStandIn(dataDir / "crashes").Init("");
                        return dataDir / "crashes";
                    },
                    0700u}),
    [](const ::testing::TestParamInfo<WrittenFile>& param) { return std::string(param.param.name); });

}  // namespace
