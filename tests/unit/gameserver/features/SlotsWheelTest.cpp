// "span/reward": the wheel spin that ends a visit pays the head of the
// wheel queue; the first spin of a player's life is free, and only that one.

#include "unit/gameserver/features/SlotsFixture.h"

namespace gameserver::test {
namespace {

const std::map<std::string, std::string> kFreeSpin = {
    {"network_id", "FirstFree"}, {"network_name", "kelo_network"}, {"network_worth", "0.0"}};

// A server whose wheel gives only the economy's `wheel` results (no first visit).
class Wheel : public SlotsFixture {
protected:
    // The first visit's own wheel list has to go as well, or its results would be paid ahead of
    // the ones given here. The derived fixtures call this from their constructors, before the test
    // body runs.
    void WheelOnly(const json& results) {
        EditEconomy([results](json& e) {
            e["first_visit"].erase("wheel");
            e["wheel"] = results;
        });
    }

    json Spin(const std::map<std::string, std::string>& triple) {
        return Send(player_, "span/reward", triple);
    }
    // Returns -1 when the type is not listed at all, which keeps a missing item apart from one
    // listed with amount 0.
    static int ItemCount(const json& answer, int type) {
        for (const auto& item : answer["data"]["item_info"]) {
            if (item["type"] == type)
                return item["amount"];
        }
        return -1;
    }
};

// The prize is looked up in the queue before spinning, because the spin takes the head off. With a
// chip prize of type 2, the answer's balance must be the old chips plus the head's amount, and a
// fresh login must show the same sum, so the prize is stored and paid once.
TEST_F(Wheel, TheFreeFirstSpinPaysTheFirstVisitsWheelResult) {
    const json head = player_.slots["span_reward"][0];
    const std::size_t queued = player_.slots["span_reward"].size();
    json before = player_.balance;

    json answer = Spin(kFreeSpin);

    ASSERT_EQ(answer["code"], 0) << answer.dump();
    EXPECT_EQ(head["type"], 2);
    EXPECT_EQ(answer["data"]["info"]["total_play_span"], 1) << "counted when the server answers";
    EXPECT_EQ(Chips(answer["data"]["balance"]), Chips(before) + head["amount"].get<std::int64_t>())
        << "the server's balance counts the prize at once";
    // The spin uses up one result, but the queue may be refilled in the same answer, so only a
    // lower bound can be expected.
    EXPECT_GE(answer["data"]["info"]["span_reward"].size(), queued - 1);
    EXPECT_EQ(Chips(LoginNow(player_)["balance"]), Chips(before) + head["amount"].get<std::int64_t>());
}

// The second free spin gets 1007 and must leave the stored player exactly as it was.
TEST_F(Wheel, TheFreeSpinIsAcceptedOnce) {
    ASSERT_EQ(Spin(kFreeSpin)["code"], 0);
    json stored = Stored(player_);
    json again = Spin(kFreeSpin);
    EXPECT_EQ(again["code"], 1007);
    EXPECT_EQ(Stored(player_), stored);
}

TEST_F(Wheel, ALaterSpinByAdPaysTheNextHead) {
    Spin(kFreeSpin);
    // Read after the free spin, so this is the result that moved up to the head and not the one
    // already paid.
    const json head = player_.slots["span_reward"][0];
    json before = LoginNow(player_)["balance"];
    json answer = Spin(Triple("10001"));
    ASSERT_EQ(answer["code"], 0) << answer.dump();
    EXPECT_EQ(player_.slots["total_play_span"], 2);
    json after = LoginNow(player_)["balance"];
    // The queue's result is not fixed here, so each kind has its own check: type 1 pays money,
    // type 2 chips, and others leave both balances unchanged. Money is rounded to cents because a
    // double product can fall just short: 0.29 * 100 is slightly below 29 and would be cut to 28.
    if (head["type"] == 1) {
        EXPECT_EQ(Cents(after), Cents(before) + std::llround(head["amount"].get<double>() * 100));
    } else if (head["type"] == 2) {
        EXPECT_EQ(Chips(after), Chips(before) + head["amount"].get<std::int64_t>());
    } else {
        EXPECT_EQ(after, before) << "an item leaves the balances alone";
    }
}

// The first request lacks network_worth and the second has no fields; both get 1003 and change
// nothing in the stored player.
TEST_F(Wheel, AnAdSpinNeedsTheWholeTriple) {
    json stored = Stored(player_);
    EXPECT_EQ(Spin({{"network_id", "10001_TestNetwork"}, {"network_name", "TestNetwork"}})["code"], 1003);
    EXPECT_EQ(Spin({})["code"], 1003);
    EXPECT_EQ(Stored(player_), stored);
}

class WheelOfItems : public Wheel {
protected:
    WheelOfItems() {
        WheelOnly(json::parse(R"([{"order": 3, "type": 7, "weight": 1, "min": 1, "max": 1}])"));
    }
};

TEST_F(WheelOfItems, ASpinItemGoesIntoTheItemList) {
    json answer = Spin(kFreeSpin);
    ASSERT_EQ(answer["code"], 0) << answer.dump();
    EXPECT_EQ(ItemCount(answer, 7), 1);
    // Expecting 0 and not -1 means that type 5 is listed even though the player has none.
    EXPECT_EQ(ItemCount(answer, 5), 0);
}

class WheelOfFruit : public Wheel {
protected:
    // The base constructor has already run, so both edits land in the same economy. The group is
    // the only entry of the fruit test, which puts every player into it; the derived fixture
    // passes "A" to get the other case.
    explicit WheelOfFruit(const char* group = "B") {
        WheelOnly(json::parse(R"([{"order": 7, "type": 30, "weight": 1, "min": 3, "max": 3}])"));
        EditEconomy([group](json& e) { e["abtest"]["fruit"] = {{group, 1}}; });
    }
};

TEST_F(WheelOfFruit, AFruitGoesIntoTheCollectionInFruitGroupB) {
    json answer = Spin(kFreeSpin);
    ASSERT_EQ(answer["code"], 0) << answer.dump();
    // The amount 3 names which fruit was won, not how many: fruit 3 is at index 2 of the
    // zero-based list, and its count goes up to 1.
    EXPECT_EQ(answer["data"]["info"]["fruit_info"]["have"][2], 1);
    EXPECT_EQ(answer["data"]["fruit_info"], answer["data"]["info"]["fruit_info"]);
}

class WheelOfFruitOutsideTheGroup : public WheelOfFruit {
protected:
    WheelOfFruitOutsideTheGroup() : WheelOfFruit("A") {}
};

// Outside group B the spin still succeeds and is counted in total_play_span, but the fruit's count
// stays 0.
TEST_F(WheelOfFruitOutsideTheGroup, AFruitCountsNothing) {
    json answer = Spin(kFreeSpin);
    ASSERT_EQ(answer["code"], 0);
    EXPECT_EQ(answer["data"]["info"]["fruit_info"]["have"][2], 0);
    EXPECT_EQ(answer["data"]["info"]["total_play_span"], 1);
}

class WheelWithOneAdSpinADay : public Wheel {
protected:
    WheelWithOneAdSpinADay() {
        EditEconomy([](json& e) { e["slot_grants"]["wheel_ads_per_day"] = 1; });
    }
};

// The free spin does not use up the daily allowance: with a cap of one, the first ad spin after it
// is still paid and the second gets 1008 without changing the player. Moving the clock on by
// 86,400 seconds, a full day, opens the allowance again.
TEST_F(WheelWithOneAdSpinADay, TheDaysAdSpinsAreCapped) {
    Spin(kFreeSpin);
    ASSERT_EQ(Spin(Triple("10001"))["code"], 0);
    json stored = Stored(player_);
    EXPECT_EQ(Spin(Triple("10001"))["code"], 1008);
    EXPECT_EQ(Stored(player_), stored);
    Advance(86'400);
    EXPECT_EQ(Spin(Triple("10001"))["code"], 0);
}

}  // namespace
}  // namespace gameserver::test
