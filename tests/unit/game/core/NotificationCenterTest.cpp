/*
 * Observers sign up with a center under a name, and a post calls the matching handler of each one
 * in the order of registration. The tests make this visible through a journal: every Listener
 * appends a labelled entry to one shared vector, so a single comparison checks who was called, in
 * which order and with what data. Captured log lines cover the other side, namely posts and
 * registrations that find no list or carry no name. The last test runs the center before an engine
 * exists and then lets one start around it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "game/core/NotificationCenter.h"
#include "game/core/NotificationExtansion.h"
#include "game/core/NotificationObserver.h"
#include "support/LogCapture.h"
#include "support/SimulatedEngine.h"

namespace {

using game::Notification;
using game::NotificationCenter;
using game::NotificationExtansion;

// Writes "<label>:<notification>[:<data>]" into a shared journal for every notification it handles.
class Listener : public engine::Component, public game::NotificationObserver {
public:
    // Handlers are keyed by name and say only what the listener can handle. Nothing arrives until
    // the listener is also added to a center under that name.
    Listener(std::vector<std::string>& journal, std::string label) : journal_(journal), label_(std::move(label)) {
        for (const char* name : {"LoginEnd", "RefreshSlots", "CashDataUpdate"}) {
            RegisterHandler(name, [this](const Notification& n) { Record(n); });
        }
        // Registered without a parameter to cover the second handler form. This path skips Record,
        // so it leaves lastSender untouched.
        RegisterHandler("RefreshDice", [this] { journal_.push_back(label_ + ":RefreshDice(no args)"); });
    }

    // Set by Record for the latest notification, and null if that one had no sender.
    engine::Component* lastSender = nullptr;

private:
    void Record(const Notification& n) {
        std::string entry = label_ + ":" + n.name;
        // Data is added only if it is a std::string; with no data or another type the entry ends
        // after the name.
        if (const auto* text = n.DataAs<std::string>()) {
            entry += ":" + *text;
        }
        journal_.push_back(entry);
        lastSender = n.sender.Get();
    }

    std::vector<std::string>& journal_;
    std::string label_;
};

class NotificationCenterTest : public ::testing::Test {
protected:
    // Each listener gets an object of its own, owned by the scene, so a test can destroy one
    // without touching the others.
    Listener& MakeListener(const std::string& label) {
        return engine.SceneRoot().CreateChild(label).AddComponent<Listener>(journal, label);
    }

    // Declared before the engine and therefore destroyed after it, so the capture covers the
    // engine's whole life.
    testsupport::LogCapture log;
    engine::Engine engine{testsupport::SimulatedOptions()};
    std::vector<std::string> journal;
};

TEST_F(NotificationCenterTest, DefaultCenterIsOneComponentOnItsOwnPersistentObject) {
    NotificationCenter& center = NotificationCenter::DefaultCenter();
    EXPECT_EQ(&center, &NotificationCenter::DefaultCenter());
    EXPECT_EQ(center.Owner().Name(), "Default Notification Center");
    EXPECT_EQ(center.Owner().Parent(), &engine.PersistentRoot());
    // Loading a scene replaces scene objects. The center sits under the persistent root, so it
    // must come through as the same object with its registrations.
    engine.LoadScene("Main_slots");
    EXPECT_EQ(&center, &NotificationCenter::DefaultCenter());
}

TEST_F(NotificationCenterTest, DeliversInRegistrationOrderWithSenderAndData) {
    auto& center = NotificationCenter::DefaultCenter();
    // C, A, B is neither alphabetical nor reversed, so delivery sorted by label would fail the
    // check.
    Listener& c = MakeListener("C");
    Listener& a = MakeListener("A");
    Listener& b = MakeListener("B");
    for (Listener* observer : {&c, &a, &b}) {
        center.AddObserver(*observer, "LoginEnd");
    }
    // Passed as a std::string because that is the type Record asks for.
    center.PostNotification(&a, "LoginEnd", std::string("Login..."));
    EXPECT_EQ(journal, (std::vector<std::string>{"C:LoginEnd:Login...", "A:LoginEnd:Login...", "B:LoginEnd:Login..."}));
    EXPECT_EQ(b.lastSender, &a);
}

TEST_F(NotificationCenterTest, HandlerWithoutArgumentsRunsAndObserversWithoutAHandlerAreSkippedSilently) {
    auto& center = NotificationCenter::DefaultCenter();
    Listener& a = MakeListener("A");
    // A bare component is no NotificationObserver, yet it may be registered. It stands first in
    // the list to show that skipping it does not stop the delivery to A.
    auto& plain = engine.SceneRoot().CreateChild("plain").AddComponent<engine::Component>();
    center.AddObserver(plain, "RefreshDice");
    center.AddObserver(a, "RefreshDice");
    center.AddObserver(a, "UpdateBalance");  // A has no handler for it
    center.PostNotification(nullptr, "RefreshDice");
    center.PostNotification(nullptr, "UpdateBalance");
    EXPECT_EQ(journal, (std::vector<std::string>{"A:RefreshDice(no args)"}));
    // A name with a list but no handler is silent, unlike a name without any list, which is
    // logged.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(NotificationCenterTest, AnObserverIsRegisteredOnlyOnce) {
    auto& center = NotificationCenter::DefaultCenter();
    Listener& a = MakeListener("A");
    center.AddObserver(a, "LoginEnd");
    // Passing a sender does not make this a separate registration: A is already in the list for
    // the name, so one post gives one entry.
    center.AddObserver(a, "LoginEnd", &a);
    center.PostNotification(nullptr, "LoginEnd");
    EXPECT_EQ(journal, (std::vector<std::string>{"A:LoginEnd"}));
}

TEST_F(NotificationCenterTest, DestroyedObserversAreSkippedAndThenRemoved) {
    auto& center = NotificationCenter::DefaultCenter();
    Listener& a = MakeListener("A");
    Listener& b = MakeListener("B");
    center.AddObserver(a, "RefreshSlots");
    center.AddObserver(b, "RefreshSlots");
    a.Owner().Destroy();
    engine.RunFrames(1);

    // The post does two jobs: it passes over the dead A while calling B, and it clears A's entry
    // from the list. The log line at the end can appear only if that clearing happened, since a
    // leftover entry would keep the name alive.
    center.PostNotification(nullptr, "RefreshSlots");
    EXPECT_EQ(journal, (std::vector<std::string>{"B:RefreshSlots"}));

    // With the dead entry gone, removing B empties the list and drops the name.
    center.RemoveObserver(b, "RefreshSlots");
    center.PostNotification(nullptr, "RefreshSlots");
    EXPECT_TRUE(log.Contains(">>>>>Notify list not found in PostNotification. RefreshSlots"));
}

TEST_F(NotificationCenterTest, RemoveObserverDropsTheNameOnlyWhenItsListIsEmpty) {
    auto& center = NotificationCenter::DefaultCenter();
    Listener& a = MakeListener("A");
    Listener& b = MakeListener("B");
    center.AddObserver(a, "CashDataUpdate");
    center.AddObserver(b, "CashDataUpdate");
    center.RemoveObserver(a, "CashDataUpdate");
    center.PostNotification(nullptr, "CashDataUpdate");
    EXPECT_EQ(journal, (std::vector<std::string>{"B:CashDataUpdate"}));
    // The list still holds B, so the name is known and nothing is logged. Only the second removal
    // empties the list and makes the next post log.
    EXPECT_TRUE(log.Lines().empty());
    center.RemoveObserver(b, "CashDataUpdate");
    center.PostNotification(nullptr, "CashDataUpdate");
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{">>>>>Notify list not found in PostNotification. CashDataUpdate"}));
}

TEST_F(NotificationCenterTest, PostingANameNobodyRegisteredOnlyLogs) {
    NotificationExtansion::PostNotification(nullptr, NotificationExtansion::MSGT_Refresh_Slots);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{">>>>>Notify list not found in PostNotification. RefreshSlots"}));
    EXPECT_TRUE(journal.empty());
}

TEST_F(NotificationCenterTest, EmptyNamesOnlyLog) {
    auto& center = NotificationCenter::DefaultCenter();
    Listener& a = MakeListener("A");
    center.AddObserver(a, "");
    center.PostNotification(&a, "");
    // A default Notification has an empty name, so the overload taking a whole notification must
    // make the same check as the one taking parts.
    center.PostNotification(Notification{});
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{">>>>>Null name specified for notification in AddObserver.",
                                                     ">>>>>Null name sent to PostNotification.",
                                                     ">>>>>Null name sent to PostNotification."}));
}

// Registers a late listener while handling, and removes an earlier one.
class Reshuffler : public engine::Component, public game::NotificationObserver {
public:
    // The listeners and the journal are captured by reference and have to be alive whenever
    // "LoginEnd" is handled.
    Reshuffler(Listener& late, Listener& victim, std::vector<std::string>& journal) {
        RegisterHandler("LoginEnd", [&late, &victim, &journal] {
            journal.push_back("R:LoginEnd");
            NotificationCenter::DefaultCenter().AddObserver(late, "LoginEnd");
            NotificationCenter::DefaultCenter().RemoveObserver(victim, "LoginEnd");
        });
    }
};

// The first post works on the list as it was at the start, R then V. V is still called although R
// has just removed it, and L, added meanwhile, is not. The second post sees R and L.
TEST_F(NotificationCenterTest, ChangesDuringDeliveryTakeEffectFromTheNextPost) {
    auto& center = NotificationCenter::DefaultCenter();
    Listener& victim = MakeListener("V");
    Listener& late = MakeListener("L");
    // Registered ahead of the victim, so the removal happens while the victim is still waiting for
    // its turn.
    auto& reshuffler = engine.SceneRoot().CreateChild("R").AddComponent<Reshuffler>(late, victim, journal);
    center.AddObserver(reshuffler, "LoginEnd");
    center.AddObserver(victim, "LoginEnd");
    center.PostNotification(nullptr, "LoginEnd");
    EXPECT_EQ(journal, (std::vector<std::string>{"R:LoginEnd", "V:LoginEnd"}));
    journal.clear();
    center.PostNotification(nullptr, "LoginEnd");
    EXPECT_EQ(journal, (std::vector<std::string>{"R:LoginEnd", "L:LoginEnd"}));
}

TEST_F(NotificationCenterTest, ExtensionRegistersUnderSeveralNamesInOrder) {
    Listener& a = MakeListener("A");
    NotificationExtansion::AddObserver(a, {NotificationExtansion::MSGT_LoginEnd, NotificationExtansion::MSGT_Refresh_Dice});
    // Posted in the opposite order to the registration list, so the journal follows the posts and
    // each name has its own entry.
    NotificationExtansion::PostNotification(&a, NotificationExtansion::MSGT_Refresh_Dice);
    NotificationExtansion::PostNotification(&a, NotificationExtansion::MSGT_LoginEnd, std::string("x"));
    EXPECT_EQ(journal, (std::vector<std::string>{"A:RefreshDice(no args)", "A:LoginEnd:x"}));
}

// Listeners may register with plain text, as Listener does above, so the values are a contract and
// not just labels. Note that the underscore inside a member name is not part of its value:
// MSGT_Refresh_Slots travels as "RefreshSlots". The comparison is by content, as both sides are
// string views.
TEST(NotificationExtansionNames, TravelAsTheirValues) {
    struct Case {
        std::string_view member;
        std::string_view value;
    };
    const Case cases[] = {
        {NotificationExtansion::MSGT_Log, "Log"},
        {NotificationExtansion::MSGT_LogWarning, "LogWarning"},
        {NotificationExtansion::MSGT_LogError, "LogError"},
        {NotificationExtansion::MSGT_UpgradeCheckBegin, "UpgradeCheckBegin"},
        {NotificationExtansion::MSGT_UpgradeCheckEnd, "UpgradeCheckEnd"},
        {NotificationExtansion::MSGT_LoginBegin, "LoginBegin"},
        {NotificationExtansion::MSGT_LoginEnd, "LoginEnd"},
        {NotificationExtansion::MSGT_ConfigDataBegin, "ConfigDataBegin"},
        {NotificationExtansion::MSGT_ConfigDataEnd, "ConfigDataEnd"},
        {NotificationExtansion::MSGT_RequestErrorInfo, "RequestErrorInfo"},
        {NotificationExtansion::MSGT_UpdateBalance, "UpdateBalance"},
        {NotificationExtansion::MSGT_OnSyncCompleted, "OnSyncCompleted"},
        {NotificationExtansion::MSGT_OnPassDayCompleted, "OnPassDayCompleted"},
        {NotificationExtansion::MSGT_CashDataUpdate, "CashDataUpdate"},
        {NotificationExtansion::MSGT_Refresh_SpinItems, "RefreshSpinItems"},
        {NotificationExtansion::MSGT_Refresh_Slots, "RefreshSlots"},
        {NotificationExtansion::MSGT_Refresh_Dice, "RefreshDice"},
        {NotificationExtansion::MSGT_Refresh_Lotto, "RefreshLotto"},
        {NotificationExtansion::MSGT_Orangic_Finish, "OrangicFinish"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.member, c.value);
    }
}

TEST(NotificationCenterWithoutEngine, KeepsItsRegistrationsWhenAnEngineStartsLater) {
    std::vector<std::string> journal;
    // The holder lives outside the engine's scope, so the observer exists before the engine starts
    // and after it ends.
    engine::GameObject holder("holder");
    auto& early = holder.AddComponent<Listener>(journal, "E");
    auto& center = NotificationCenter::DefaultCenter();
    EXPECT_EQ(center.Owner().Name(), "Default Notification Center");
    center.AddObserver(early, "RefreshDice");
    {
        engine::Engine engine(testsupport::SimulatedOptions());
        // Starting an engine must adopt the existing center under its persistent root. A fresh
        // center would have an empty list, and the post below would not reach the early listener.
        EXPECT_EQ(&NotificationCenter::DefaultCenter(), &center);
        EXPECT_EQ(center.Owner().Parent(), &engine.PersistentRoot());
        NotificationCenter::DefaultCenter().PostNotification(nullptr, "RefreshDice");
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"E:RefreshDice(no args)"}));
}

}  // namespace
