/*
 * Checks how OperatorSwitches caches the values of a shared store for a limited age. The fixture
 * counts store reads and supplies a clock that moves only when a test changes now_, so the age
 * limit is tested to the microsecond without waiting.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "gameserver/OperatorSwitches.h"
#include "gameserver/storage/MemorySwitchStore.h"

namespace gameserver::test {
namespace {

using namespace std::chrono_literals;

// Counts the reads that reach the store.
class CountingStore : public MemorySwitchStore {
public:
    SwitchValues Read() override {
        ++reads;
        return MemorySwitchStore::Read();
    }
    int reads = 0;
};

class SwitchesCache : public ::testing::Test {
protected:
    // The order of these members matters: switches_ is built from store_, and its clock reads
    // now_, so both must be declared before it.
    std::shared_ptr<CountingStore> store_ = std::make_shared<CountingStore>();
    std::chrono::steady_clock::time_point now_{};
    OperatorSwitches switches_{store_, 1000us, [this] { return now_; }};
};

TEST_F(SwitchesCache, QuestionsWithinTheAgeCostOneRead) {
    switches_.Maintenance();
    switches_.TimeOffset();
    now_ += 999us;
    switches_.Current();
    EXPECT_EQ(store_->reads, 1);
}

TEST_F(SwitchesCache, AChangeByAnotherProcessIsSeenOnceTheAgeIsOver) {
    EXPECT_FALSE(switches_.Maintenance());
    // Changing the store directly bypasses switches_, which goes on answering from its cache. At
    // exactly 1000 us the age counts as over.
    store_->Change([](SwitchValues& values) { values.maintenance = true; });  // another process
    EXPECT_FALSE(switches_.Maintenance());
    now_ += 1000us;
    EXPECT_TRUE(switches_.Maintenance());
}

TEST_F(SwitchesCache, AChangeMadeHereIsSeenHereAtOnce) {
    EXPECT_EQ(switches_.TimeOffset(), 0);
    // The clock stands still here, so the cached 0 has to be replaced by the change itself.
    switches_.Change([](SwitchValues& values) { values.timeOffsetSeconds = 3600; });
    EXPECT_EQ(switches_.TimeOffset(), 3600);
    EXPECT_EQ(store_->Read().timeOffsetSeconds, 3600);
}

TEST_F(SwitchesCache, AChangeKeepsTheSwitchesItDoesNotTouch) {
    switches_.Change([](SwitchValues& values) { values.maintenance = true; });
    switches_.Change([](SwitchValues& values) { values.timeOffsetSeconds = -60; });
    EXPECT_TRUE(store_->Read().maintenance);
}

TEST(SwitchesWithoutAge, EveryQuestionReadsTheStore) {
    auto store = std::make_shared<CountingStore>();
    OperatorSwitches switches(store, 0us);
    switches.Maintenance();
    switches.Maintenance();
    EXPECT_EQ(store->reads, 2);
}

}  // namespace
}  // namespace gameserver::test
