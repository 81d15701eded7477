/*
 * Checks which slots a signal calls, in what order and for how long. Slots write to a journal or a
 * counter, so a test emits, changes a connection, emits again and compares the record. Plain
 * connections, scoped connections and owner handles are the three ways shown to end a slot's life.
 * Two parameterized suites repeat the same steps for each kind of owner and for each change made
 * from inside a running slot. The last tests cover lifetimes and use from several threads.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Signal.h"

namespace {

using engine::Connection;
using engine::ScopedConnection;
using engine::Signal;

TEST(Signal, SlotsRunInTheOrderConnectedWithTheEmittedValues) {
    Signal<int, const std::string&> signal;
    std::vector<std::string> journal;
    for (const char* name : {"a", "b", "c"}) {
        // name is captured by value because the loop variable is gone when the signal emits; it
        // points to a string literal, which lives on.
        signal.Connect([&journal, name](int number, const std::string& text) {
            journal.push_back(std::string(name) + ":" + std::to_string(number) + text);
        });
    }
    signal.Emit(7, "x");
    signal.Emit(8, "y");
    EXPECT_EQ(journal, (std::vector<std::string>{"a:7x", "b:7x", "c:7x", "a:8y", "b:8y", "c:8y"}));
}

TEST(Signal, AReferenceArgumentReachesTheSlotsAsTheEmittersObject) {
    Signal<std::vector<int>&> signal;
    signal.Connect([](std::vector<int>& list) { list.push_back(1); });
    signal.Connect([](std::vector<int>& list) { list.push_back(2); });
    std::vector<int> list;
    signal.Emit(list);
    // Copies handed to the slots would leave this list empty; the order 1, 2 also shows that both
    // slots worked on the same object in turn.
    EXPECT_EQ(list, (std::vector<int>{1, 2}));
}

TEST(Signal, DisconnectStopsOnlyThatSlotAndAnyCopyOfTheConnectionDoesIt) {
    Signal<> signal;
    int first = 0;
    int second = 0;
    Connection connection = signal.Connect([&] { ++first; });
    signal.Connect([&] { ++second; });
    // Copies refer to one slot, so disconnecting through either is seen by both. The first slot
    // then counts 1 of the two emits and the second slot counts 2.
    Connection copy = connection;
    signal.Emit();
    EXPECT_TRUE(connection.Connected());

    copy.Disconnect();
    signal.Emit();
    EXPECT_FALSE(connection.Connected());
    EXPECT_FALSE(copy.Connected());
    connection.Disconnect();  // a second time does nothing
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(signal.SlotCount(), 1u);
}

TEST(Signal, EmptyFunctionsAndDefaultConnectionsConnectNothing) {
    Signal<int> signal;
    // A null function is refused at connection time, so the Emit below has no empty std::function
    // to call, which would throw.
    Connection empty = signal.Connect(nullptr);
    EXPECT_FALSE(empty.Connected());
    EXPECT_EQ(signal.SlotCount(), 0u);
    signal.Emit(1);
    Connection never;
    never.Disconnect();
    EXPECT_FALSE(never.Connected());
}

TEST(Signal, DisconnectAllStopsEverySlot) {
    Signal<> signal;
    int calls = 0;
    Connection a = signal.Connect([&] { ++calls; });
    Connection b = signal.Connect([&] { ++calls; });
    signal.DisconnectAll();
    signal.Emit();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(a.Connected());
    EXPECT_FALSE(b.Connected());
    EXPECT_EQ(signal.SlotCount(), 0u);
}

// ---- scoped connections ----

TEST(ScopedConnection, DisconnectsWhenDestroyed) {
    Signal<> signal;
    int calls = 0;
    {
        // The returned Connection converts to a scoped one, which ends the slot at the closing
        // brace; the second emit therefore leaves calls at 1.
        ScopedConnection scoped = signal.Connect([&] { ++calls; });
        signal.Emit();
        EXPECT_TRUE(scoped.Connected());
    }
    signal.Emit();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(signal.SlotCount(), 0u);
}

TEST(ScopedConnection, AMoveHandsTheSlotOverAndAnAssignmentDropsTheOldOne) {
    Signal<> signal;
    std::vector<std::string> journal;
    ScopedConnection target;
    {
        ScopedConnection source = signal.Connect([&] { journal.push_back("first"); });
        // After the move, source is destroyed at the brace without touching the slot, so "first"
        // is still journalled by the next emit.
        target = std::move(source);
    }
    signal.Emit();
    // Assigning over a live connection must disconnect it. If the old slot stayed, the journal
    // would read first, first, second.
    target = signal.Connect([&] { journal.push_back("second"); });
    signal.Emit();
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));
}

TEST(ScopedConnection, ReleaseKeepsTheSlotConnected) {
    Signal<> signal;
    int calls = 0;
    Connection kept;
    {
        ScopedConnection scoped = signal.Connect([&] { ++calls; });
        // Release gives the slot back as a plain connection, so the end of scoped no longer
        // disconnects it.
        kept = scoped.Release();
    }
    signal.Emit();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(kept.Connected());
}

// ---- owner-bound slots ----

struct Listener : engine::Component {};

enum class OwnerKind { Object, Component };

struct OwnerCase {
    const char* name;
    OwnerKind kind;
};

// gtest finds this by argument-dependent lookup and prints the case name in failures instead of
// raw bytes, so it must stay in the namespace of OwnerCase.
void PrintTo(const OwnerCase& testCase, std::ostream* out) {
    *out << testCase.name;
}

// Runs each test once with a game object and once with a component as the slot's owner. Members
// are initialised in the order declared, and each one is built from those above it, so the engine
// must stay first. The references must not be used once the owner is destroyed; the handles may
// be.
class OwnerBoundSlots : public ::testing::TestWithParam<OwnerCase> {
protected:
    engine::Engine engine{{.simulated = true}};
    engine::GameObject& object = engine.SceneRoot().CreateChild("listener");
    Listener& listener = object.AddComponent<Listener>();
    // Taken now: the owner may be gone when a case connects.
    engine::Handle<engine::GameObject> objectHandle = object.GetHandle();
    engine::Handle<Listener> listenerHandle = listener.GetHandle<Listener>();

    Connection ConnectOwned(Signal<int>& signal, std::function<void(int)> slot) {
        if (GetParam().kind == OwnerKind::Object) {
            return signal.Connect(std::move(slot), objectHandle);
        }
        return signal.Connect(std::move(slot), listenerHandle);
    }
    // Only marks the owner; a test must run a frame afterwards for it to be really gone.
    void DestroyOwner() {
        if (GetParam().kind == OwnerKind::Object) {
            object.Destroy();
        } else {
            listener.Destroy();
        }
    }
};

TEST_P(OwnerBoundSlots, RunUntilTheEndOfFrameDestroyAndThenLeaveTheList) {
    Signal<int> signal;
    std::vector<int> seen;
    Connection connection = ConnectOwned(signal, [&](int value) { seen.push_back(value); });
    signal.Emit(1);
    DestroyOwner();
    signal.Emit(2);  // marked, not yet destroyed
    // Carries out the pending destruction. The value 2 was emitted before it and is still seen,
    // while 3 comes after it and is not.
    engine.RunFrames(1);
    signal.Emit(3);
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_FALSE(connection.Connected());
    EXPECT_EQ(signal.SlotCount(), 0u);
}

TEST_P(OwnerBoundSlots, ConnectingToAnOwnerThatIsGoneConnectsNothing) {
    Signal<int> signal;
    DestroyOwner();
    engine.RunFrames(1);
    int calls = 0;
    Connection connection = ConnectOwned(signal, [&](int) { ++calls; });
    signal.Emit(1);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(connection.Connected());
}

// The case names become part of the test names, so they must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Owners, OwnerBoundSlots,
                         ::testing::Values(OwnerCase{"GameObject", OwnerKind::Object},
                                           OwnerCase{"Component", OwnerKind::Component}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// An empty handle means no owner, and the slot stays connected; this differs from a handle whose
// owner has been destroyed, which connects nothing.
TEST(Signal, AnEmptyOwnerHandleTiesTheSlotToNothing) {
    Signal<> signal;
    int calls = 0;
    signal.Connect([&] { ++calls; }, engine::Handle<engine::GameObject>{});
    signal.Emit();
    EXPECT_EQ(calls, 1);
}

// ---- changes while an emit runs ----

struct EmitFixture;

// Three slots journal "1", "2", "3"; slot 2 does the case's change during the
// first emit only. Then a second emit shows what stays connected.
struct ChangeDuringEmit {
    const char* name;
    std::function<void(EmitFixture&)> change;
    std::vector<std::string> firstEmit;
    std::vector<std::string> secondEmit;
};

// Holds everything a case may change from inside a slot. The signal sits behind a pointer so that
// a case can destroy it while its Emit is still on the stack.
struct EmitFixture {
    std::unique_ptr<Signal<>> signal = std::make_unique<Signal<>>();
    std::vector<std::string> journal;
    Connection slots[3];
    ScopedConnection added;

    void Run(const ChangeDuringEmit& testCase) {
        bool changed = false;
        slots[0] = signal->Connect([this] { journal.push_back("1"); });
        // Captures locals of Run by reference, so this slot may be called only while Run is
        // active; both emits happen in here.
        slots[1] = signal->Connect([this, &testCase, &changed] {
            journal.push_back("2");
            if (!changed) {
                // Set before the change runs, because a case that emits again re-enters this slot
                // and would otherwise recurse without end.
                changed = true;
                testCase.change(*this);
            }
        });
        slots[2] = signal->Connect([this] { journal.push_back("3"); });
        signal->Emit();
        EXPECT_EQ(journal, testCase.firstEmit) << "first emit";
        journal.clear();
        // The signal is null after the case that destroys it; the journal then stays empty, which
        // is what that case expects.
        if (signal) {
            signal->Emit();
        }
        EXPECT_EQ(journal, testCase.secondEmit) << "second emit";
    }
};

void PrintTo(const ChangeDuringEmit& testCase, std::ostream* out) {
    *out << testCase.name;
}

class ChangesDuringEmit : public ::testing::TestWithParam<ChangeDuringEmit> {};

TEST_P(ChangesDuringEmit, TakeEffectAsDocumented) {
    EmitFixture fixture;
    fixture.Run(GetParam());
}

void DisconnectSlot3(EmitFixture& f) {
    f.slots[2].Disconnect();
}
// Slot 1 has already run when slot 2 makes this call, so the first emit still gives 1, 2, 3 and
// only the second drops to 2, 3.
void DisconnectSlot1(EmitFixture& f) {
    f.slots[0].Disconnect();
}
void DisconnectSlot2(EmitFixture& f) {
    f.slots[1].Disconnect();
}
// Stored in the fixture because a scoped connection kept as a local would end the slot on return,
// before the second emit.
void ConnectSlot4(EmitFixture& f) {
    f.added = f.signal->Connect([&f] { f.journal.push_back("4"); });
}
void DisconnectAll(EmitFixture& f) {
    f.signal->DisconnectAll();
}
void DestroySignal(EmitFixture& f) {
    f.signal.reset();
}
void EmitAgain(EmitFixture& f) {
    f.signal->Emit();
}

// In the nested case the outer emit journals 1 and 2, the inner one 1, 2, 3, and the outer one
// then finishes with 3, giving 1, 2, 1, 2, 3, 3.
const ChangeDuringEmit kChangesDuringEmit[] = {
    {"DisconnectingALaterSlotKeepsItFromRunning", DisconnectSlot3, {"1", "2"}, {"1", "2"}},
    {"DisconnectingAnEarlierSlotCountsFromTheNextEmit", DisconnectSlot1, {"1", "2", "3"}, {"2", "3"}},
    {"ARunningSlotMayDisconnectItself", DisconnectSlot2, {"1", "2", "3"}, {"1", "3"}},
    {"AConnectedSlotFirstRunsInTheNextEmit", ConnectSlot4, {"1", "2", "3"}, {"1", "2", "3", "4"}},
    {"DisconnectAllStopsTheRestOfTheEmit", DisconnectAll, {"1", "2"}, {}},
    {"DestroyingTheSignalStopsTheRestOfTheEmit", DestroySignal, {"1", "2"}, {}},
    {"ANestedEmitCallsEverySlotAgain", EmitAgain, {"1", "2", "1", "2", "3", "3"}, {"1", "2", "3"}},
};

INSTANTIATE_TEST_SUITE_P(Changes, ChangesDuringEmit, ::testing::ValuesIn(kChangesDuringEmit),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// ---- lifetimes ----

TEST(Signal, ConnectionsThatOutliveTheirSignalAreHarmless) {
    // Declared outside the block so that both connections are still alive when the signal is
    // destroyed.
    Connection plain;
    ScopedConnection scoped;
    {
        Signal<> signal;
        plain = signal.Connect([] {});
        scoped = signal.Connect([] {});
        EXPECT_TRUE(plain.Connected());
    }
    EXPECT_FALSE(plain.Connected());
    EXPECT_FALSE(scoped.Connected());
    plain.Disconnect();
    scoped.Disconnect();
}

TEST(Signal, ADisconnectedSlotFreesWhatItCaptured) {
    Signal<> signal;
    auto captured = std::make_shared<int>(1);
    std::weak_ptr<int> watch = captured;
    Connection connection = signal.Connect([captured] { ++*captured; });
    // Leaves the slot's capture as the sole owner of the integer, so watch expires exactly when
    // the slot's function is destroyed. No emit is needed after Disconnect for that.
    captured.reset();
    EXPECT_FALSE(watch.expired());
    connection.Disconnect();
    EXPECT_TRUE(watch.expired());
}

// ---- threads ----

TEST(Signal, ConnectionsMadeAndDroppedOnManyThreadsAreAllAccountedFor) {
    Signal<> signal;
    std::atomic<int> calls{0};
    std::vector<std::thread> threads;
    // One list per thread, so the threads need no lock around them; the signal is the object they
    // all share.
    std::vector<ScopedConnection> kept[4];
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 100; ++i) {
                Connection connection = signal.Connect([&] { ++calls; });
                // Each thread drops its 50 even-numbered slots and keeps the 50 odd ones, so four
                // threads leave 200.
                if (i % 2 == 0) {
                    connection.Disconnect();
                } else {
                    kept[t].emplace_back(connection);
                }
                signal.Emit();
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(signal.SlotCount(), 200u);
    // How many slots the concurrent emits reached depends on thread timing, so the count starts
    // again for one emit with all threads joined.
    calls = 0;
    signal.Emit();
    EXPECT_EQ(calls, 200);
    for (auto& list : kept) {
        list.clear();
    }
    EXPECT_EQ(signal.SlotCount(), 0u);
}

}  // namespace
