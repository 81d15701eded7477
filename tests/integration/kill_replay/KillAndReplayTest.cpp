// A server process killed with SIGKILL while state-changing requests are in
// flight loses nothing it acknowledged and, once restarted on the same
// folder and sent every request again, applies nothing twice.

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ServerProcess.h"
#include "gameserver/Clock.h"
#include "gameserver/http/Signature.h"
#include "support/Files.h"
#include "support/TempDir.h"

namespace integration {
namespace {

using nlohmann::json;

// The amounts 1 to 240 add up to 28920, so the balance expected at the end is 1000 + 28920 = 29920
// chips.
constexpr int kMessages = 240;
constexpr int kSenders = 6;
// The kill comes once this many marks were answered, while the others fly.
constexpr int kKillAfterAnswers = kMessages / 4;
// Must equal the chips the server gives a new guest, since both balance checks at the end build on
// it.
constexpr std::int64_t kStartChips = 1000;

// One signed POST, kept so that it can be sent again byte for byte.
struct SignedRequest {
    std::string path;
    std::string body;
    std::string token;
};

// Gives the body of a 200 answer and nothing for a failed connection or another status. A 200
// answer whose JSON carries a failure code still counts as an answer, so callers check the code
// themselves.
std::optional<std::string> Send(httplib::Client& client, const SignedRequest& request) {
    httplib::Headers headers;
    if (!request.token.empty())
        headers.emplace("authorization", request.token);
    auto result = client.Post(("/api/" + request.path).c_str(), headers, request.body, "application/json");
    if (!result || result->status != 200)
        return std::nullopt;
    return result->body;
}

// Without an answer this gives an empty object, so a caller's value("code", -1) reads -1 and its
// check fails.
json Admin(int port, const std::string& action, const json& input) {
    httplib::Client client("127.0.0.1", port);
    auto result = client.Post(("/admin/" + action).c_str(), input.dump(), "application/json");
    return result ? json::parse(result->body, nullptr, false) : json::object();
}

class KillAndReplay : public ::testing::Test {
protected:
    // Needs secret_, which the test reads from the first server's settings. The parameters come by
    // value, so the common ones added here stay out of the caller's map.
    SignedRequest Sign(const std::string& path, std::map<std::string, std::string> params,
                       const std::string& token) const {
        params["udid"] = "kill-replay-device";
        params["bundle_id"] = "com.reelhouse.game";
        params["version"] = "22";
        // The real clock: the server is a process of its own and reads it too.
        params["timestamp"] = std::to_string(gameserver::ServerClock::SystemNow());
        // The right side of an assignment is evaluated first, so the signature is computed while
        // the map has no signature key yet. Every other parameter must be set above this line to
        // be covered by it.
        params["signature"] = gameserver::Signature::Compute(params, token, secret_);
        return SignedRequest{path, json(params).dump(), token};
    }

    // Sends every request from several connections at once and kills the
    // server when enough of them were answered; gives the answers that came.
    std::vector<std::optional<std::string>> SendUntilKilled(ServerProcess& server,
                                                            const std::vector<SignedRequest>& requests) {
        // One slot per request, at the same index, so the test can pair each answer with its
        // retry; a slot stays empty when no answer came.
        std::vector<std::optional<std::string>> answers(requests.size());
        std::atomic<std::size_t> next{0};
        std::mutex mutex;
        std::condition_variable answered;
        int answerCount = 0;
        std::vector<std::thread> senders;
        for (int s = 0; s < kSenders; ++s) {
            senders.emplace_back([&, port = server.Port()] {
                httplib::Client client("127.0.0.1", port);
                client.set_keep_alive(true);
                // The shared counter hands each index to exactly one sender. After the kill the
                // senders still run through the remaining indexes, whose sends fail and leave
                // their slots empty.
                for (std::size_t i = next++; i < requests.size(); i = next++) {
                    auto answer = Send(client, requests[i]);
                    // Locked only after the send, so that the requests themselves overlap and up
                    // to six are in flight at the kill.
                    std::lock_guard<std::mutex> lock(mutex);
                    answers[i] = answer;
                    if (answer) {
                        ++answerCount;
                        answered.notify_all();
                    }
                }
            });
        }
        {
            std::unique_lock<std::mutex> lock(mutex);
            // The predicate is checked before sleeping, so a notification sent before this wait
            // began is not missed.
            answered.wait(lock, [&] { return answerCount >= kKillAfterAnswers; });
        }
        server.Kill();
        // The senders hold references to the locals above, so all must end before this method
        // returns.
        for (auto& sender : senders)
            sender.join();
        return answers;
    }

    testsupport::TempDir folder_;
    // Initialised from folder_, so it must stay declared after it. Both server processes use this
    // folder.
    std::filesystem::path dataDir_ = folder_.Path() / "server";
    std::string secret_;
};

TEST_F(KillAndReplay, NothingAcknowledgedIsLostAndNothingIsAppliedTwice) {
    std::vector<SignedRequest> marks;
    std::int64_t paidInAll = 0;
    std::int64_t userId = 0;
    std::string token;
    std::vector<std::optional<std::string>> beforeKill;
    {
        // The scope ends the first process before the second one opens the same folder; after
        // SendUntilKilled the destructor finds nothing left to kill.
        ServerProcess first(dataDir_);
        secret_ = json::parse(testsupport::ReadFileBytes(dataDir_ / "server-settings.json"))["auth_key"];
        httplib::Client client("127.0.0.1", first.Port());
        auto login = json::parse(Send(client, Sign("user/guest", {{"language", "en"}}, "")).value_or("{}"));
        ASSERT_EQ(login.value("code", -1), 0) << login.dump();
        token = login["data"]["authorization"];
        userId = login["data"]["user_id"];
        for (int i = 1; i <= kMessages; ++i) {
            auto posted =
                Admin(first.Port(), "message",
                      {{"user_id", userId}, {"type", "web_cash"}, {"items", {{{"type", 2}, {"amount", i}}}}});
            ASSERT_EQ(posted.value("code", -1), 0) << posted.dump();
            // Signed once, here: the retry after the restart repeats the same timestamp and
            // signature, which lets the server know it as the same request.
            marks.push_back(Sign("message/mark", {{"message_id", posted["data"]["message_id"]}}, token));
            paidInAll += i;
        }
        beforeKill = SendUntilKilled(first, marks);
    }

    ServerProcess second(dataDir_);
    httplib::Client client("127.0.0.1", second.Port());
    int acknowledged = 0;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        // Every mark is sent again, answered or not: those the kill cut off must now be applied,
        // those already applied must not pay again.
        auto retried = Send(client, marks[i]);
        ASSERT_TRUE(retried) << "no answer to the retry of mark " << i;
        EXPECT_EQ(json::parse(*retried).value("code", -1), 0) << *retried;
        if (beforeKill[i]) {
            ++acknowledged;
            // Acknowledged before the kill: the very same answer, from the replay store.
            EXPECT_EQ(*retried, *beforeKill[i]) << "mark " << i;
        }
    }
    // These two checks guard the premise of the test: between 60 and 239 marks were answered
    // before the kill.
    EXPECT_GE(acknowledged, kKillAfterAnswers);
    EXPECT_LT(acknowledged, kMessages) << "the kill came after every answer; nothing was in flight";

    // The total is checked in the player's stored state and again through a login. A lost or
    // doubled mark i would shift it by i chips.
    auto player = Admin(second.Port(), "player", {{"user_id", userId}});
    EXPECT_EQ(player["data"]["state"]["balance"]["chips"], kStartChips + paidInAll);
    // The token was issued by the first process, so this login also needs the session to have
    // outlived the kill.
    auto open =
        json::parse(Send(client, Sign("user/auto_login", {{"language", "en"}}, token)).value_or("{}"));
    EXPECT_EQ(open["data"]["balance"]["chips"], kStartChips + paidInAll);
}

}  // namespace
}  // namespace integration
