// The defaults the listener fills in from the machine it runs on.
#include <gtest/gtest.h>

#include "gameserver/http/ListenerOptions.h"
#include "support/CaseNames.h"

namespace gameserver::test {
namespace {

// The cores and the open file limit go in, and the last three fields are what must come out.
struct DefaultsCase {
    const char* name;
    unsigned cores;
    std::uint64_t openFiles;
    int ioThreads;
    int workers;
    std::size_t maxConnections;
};

class ListenerDefaults : public ::testing::TestWithParam<DefaultsCase> {};

// Begins with untouched options, so each of the three values checked has to be filled in from the
// case.
TEST_P(ListenerDefaults, FollowTheCoresAndTheOpenFileLimit) {
    const auto& c = GetParam();
    ListenerOptions resolved = ListenerOptions{}.WithDefaults(c.cores, c.openFiles);
    EXPECT_EQ(resolved.ioThreads, c.ioThreads);
    EXPECT_EQ(resolved.threads, c.workers);
    EXPECT_EQ(resolved.limits.maxConnections, c.maxConnections);
}

// In these rows the workers are twice the cores, but at least 4 and at most 64: 7 cores give 14,
// and 128 give 64. A limit of 1024 files leaves 960 connections, 64 fewer, while 40 files still
// give 16 and a very large limit stops at 10000.
INSTANTIATE_TEST_SUITE_P(Cases, ListenerDefaults,
                         ::testing::Values(DefaultsCase{"unknown core count", 0, 1024, 1, 4, 960},
                                           DefaultsCase{"two cores", 2, 1024, 1, 4, 960},
                                           DefaultsCase{"seven cores", 7, 1 << 20, 3, 14, 10000},
                                           DefaultsCase{"sixteen cores", 16, 1 << 20, 6, 32, 10000},
                                           DefaultsCase{"many cores", 128, 1 << 20, 8, 64, 10000},
                                           DefaultsCase{"few files", 4, 40, 2, 8, 16}),
                         testsupport::NameField{});

// Values set beforehand must win over the machine's, here 64 cores and about a million files, so
// 3, 5 and 7 come back unchanged.
TEST(ListenerOptionsDefaults, KeepWhatWasGiven) {
    ListenerOptions given;
    given.ioThreads = 3;
    given.threads = 5;
    given.limits.maxConnections = 7;
    ListenerOptions resolved = given.WithDefaults(64, 1 << 20);
    EXPECT_EQ(resolved.ioThreads, 3);
    EXPECT_EQ(resolved.threads, 5);
    EXPECT_EQ(resolved.limits.maxConnections, 7u);
}

}  // namespace
}  // namespace gameserver::test
