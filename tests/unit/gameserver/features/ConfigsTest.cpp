/*
 * Logs in a guest, makes one configs call and checks that single answer for its required keys,
 * table sizes and refresh times. The first picture address is then fetched through the client,
 * which proves that the address leads back to the test's own server.
 */
#include "unit/gameserver/ServerFixture.h"

namespace gameserver::test {
namespace {

using Configs = ServerFixture;

TEST_F(Configs, AnswerIsCompleteAndPointsAtLoopback) {
    std::string token = Guest()["authorization"];
    auto envelope = Call("configs", {}, token);
    ASSERT_EQ(envelope["code"], 0);
    const json& config = envelope["data"];
    for (const char* key : {"slots_configs", "refresh", "ad_unit", "game_message", "buy_slots_price", "lands",
                            "span_max_configs", "bind_facebook_reward", "system_name_picture",
                            "question_configs", "multiple_configs", "cash", "fruit_configs",
                            "fruit_reward_configs", "language_configs", "other_configs"}) {
        EXPECT_TRUE(config.contains(key)) << key;
    }
    EXPECT_EQ(config["slots_configs"].size(), 12u);
    const json& refresh = config["refresh"]["login"];
    // Entries 0 and 2 are read below, and indexing a const json array past its end is undefined,
    // so a short list must stop the test here.
    ASSERT_GE(refresh.size(), 3u);
    EXPECT_GT(refresh[0].get<std::int64_t>(), Now());
    EXPECT_LT(refresh[0].get<std::int64_t>(), refresh[2].get<std::int64_t>());
    for (const char* kind : {"video", "inter", "max_video", "max_inter"}) {
        for (const char* group : {"A", "B", "C", "D", "E", "F", "X"}) {
            EXPECT_TRUE(config["ad_unit"][kind]["custom"][group].is_array()) << kind << group;
        }
    }
    ASSERT_GE(config["system_name_picture"].size(), 2u);
    std::string picture = config["system_name_picture"][0]["picture"];
    std::string prefix = server_->BaseUrl() + "/pictures/";
    ASSERT_EQ(picture.rfind(prefix, 0), 0u) << picture;
    // The client takes a path only, so the base address is cut off, which the prefix check above
    // makes valid.
    auto image = client_->Get(picture.substr(server_->BaseUrl().size()).c_str());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->status, 200);
    // A PNG file starts with the byte 0x89 and then the letters PNG, hence the offset of 1.
    EXPECT_EQ(image->body.substr(1, 3), "PNG");
    EXPECT_EQ(config["fruit_configs"].size(), 25u);
}

}  // namespace
}  // namespace gameserver::test
