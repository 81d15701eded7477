// Many state changes of one account at once: each is applied exactly once,
// whatever the interleaving (a change decided on a stale account runs again).

#include <atomic>
#include <thread>
#include <vector>

#include "unit/gameserver/ServerFixture.h"

namespace gameserver::test {
namespace {

constexpr int kSenders = 8;
constexpr int kMarksEach = 6;

class ConcurrentChanges : public ServerFixture {
protected:
    // Posts with a client of the calling thread's own.
    json PostFrom(httplib::Client& client, const std::string& path,
                  const std::map<std::string, std::string>& params, const std::string& token) {
        auto result = client.Post(("/api/" + path).c_str(), {{"authorization", token}}, json(params).dump(),
                                  "application/json");
        return result ? json::parse(result->body, nullptr, false) : json::object();
    }

    std::string PostChips(std::int64_t userId, int chips) {
        auto posted =
            Admin("message",
                  {{"user_id", userId}, {"type", "web_cash"}, {"items", {{{"type", 2}, {"amount", chips}}}}});
        return posted["data"].value("message_id", "");
    }
};

TEST_F(ConcurrentChanges, MarksOfOneAccountFromManyConnectionsAreEachPaidOnce) {
    auto login = Guest();
    const std::string token = login["authorization"];
    const std::int64_t userId = login["user_id"];
    std::vector<std::map<std::string, std::string>> marks;
    std::int64_t paid = 0;
    for (int i = 1; i <= kSenders * kMarksEach; ++i) {
        marks.push_back(Signed({{"message_id", PostChips(userId, i)}}, token));
        paid += i;
    }
    // One more message that every sender marks with a request of its own.
    const std::string shared = PostChips(userId, 1000);

    std::atomic<int> refused{0};
    std::vector<std::thread> senders;
    for (int s = 0; s < kSenders; ++s) {
        auto sharedMark = Signed({{"message_id", shared}}, token, Now() - s);  // a different request each
        senders.emplace_back([&, s, sharedMark] {
            httplib::Client client("127.0.0.1", server_->Port());
            for (int k = 0; k < kMarksEach; ++k) {
                if (PostFrom(client, "message/mark", marks[static_cast<std::size_t>(s * kMarksEach + k)],
                             token)
                        .value("code", -1) != 0)
                    ++refused;
                if (k == kMarksEach / 2 &&
                    PostFrom(client, "message/mark", sharedMark, token).value("code", -1) != 0)
                    ++refused;
            }
        });
    }
    for (auto& sender : senders)
        sender.join();

    EXPECT_EQ(refused.load(), 0);
    EXPECT_EQ(PlayerState(userId)["balance"]["chips"], 1000 + paid + 1000);
    EXPECT_TRUE(Call("message/list", {}, token)["data"].empty());
}

}  // namespace
}  // namespace gameserver::test
