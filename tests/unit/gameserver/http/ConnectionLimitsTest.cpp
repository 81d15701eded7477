// What a peer can hold of the server: every timer of a connection closes a
// peer that stalls, half-open connections do not keep anyone else out, the
// open-connection limit drops the connection that has waited longest, and
// many busy keep-alive clients are all served.
#include <memory>
#include <vector>

#include "support/CaseNames.h"
#include "unit/gameserver/ServerFixture.h"
#include "unit/gameserver/http/RawPeer.h"

namespace gameserver::test {
namespace {

using std::chrono::milliseconds;

constexpr milliseconds kShort{200};
constexpr milliseconds kLong{60000};

ConnectionLimits Timers(milliseconds head, milliseconds body, milliseconds idle) {
    ConnectionLimits limits;
    limits.headTimeout = head;
    limits.bodyTimeout = body;
    limits.idleTimeout = idle;
    return limits;
}

struct StallCase {
    const char* name;
    ConnectionLimits limits;  // only the timer the stall runs into is short
    std::string bytes;        // what the peer sends before it stalls
    bool answeredFirst;       // the bytes are a whole request, answered before the stall
};

class StalledPeer : public ServerFixture, public ::testing::WithParamInterface<StallCase> {
protected:
    void Customize(ServerOptions& options) override { options.limits = GetParam().limits; }
};

TEST_P(StalledPeer, IsClosedWhenItsTimerRunsOut) {
    RawPeer peer(server_->Port());
    peer.Send(GetParam().bytes);
    if (GetParam().answeredFirst) {
        ASSERT_TRUE(peer.ReadAnswer());
    }
    EXPECT_TRUE(peer.WaitForClose());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StalledPeer,
    ::testing::Values(StallCase{"sends nothing", Timers(kShort, kLong, kLong), "", false},
                      StallCase{"sends half a head", Timers(kShort, kLong, kLong),
                                "POST /api/user/guest HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Le", false},
                      StallCase{"sends half a body", Timers(kLong, kShort, kLong),
                                "POST /api/user/guest HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                "Content-Type: application/json\r\nContent-Length: 100\r\n\r\n{\"udid\":",
                                false},
                      StallCase{"stays idle after an answer", Timers(kLong, kLong, kShort), GetRequest("/store"),
                                true}),
    testsupport::NameField{});

using HalfOpenConnections = ServerFixture;

TEST_F(HalfOpenConnections, ThirtyTwoOfThemDoNotDelayAGuestLogin) {
    std::vector<std::unique_ptr<RawPeer>> stalled;
    for (int i = 0; i < 32; ++i) {
        stalled.push_back(std::make_unique<RawPeer>(server_->Port()));
        stalled.back()->Send("POST /api/user/guest HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Le");
    }
    // The fixture's client gives up after ten seconds; the default head
    // timer is shorter, but no login may wait for it.
    EXPECT_TRUE(Guest().contains("authorization"));
}

class AtTheConnectionLimit : public ServerFixture {
protected:
    void Customize(ServerOptions& options) override { options.limits.maxConnections = 4; }
};

TEST_F(AtTheConnectionLimit, TheOldestIdleConnectionMakesRoomForANewClient) {
    RawPeer oldest(server_->Port());
    oldest.Send(GetRequest("/store"));
    ASSERT_TRUE(oldest.ReadAnswer());
    std::vector<std::unique_ptr<RawPeer>> others;
    for (int i = 0; i < 3; ++i) {
        others.push_back(std::make_unique<RawPeer>(server_->Port()));
        others.back()->Send(GetRequest("/terms"));
        ASSERT_TRUE(others.back()->ReadAnswer());
    }
    // The fixture's client is the fifth connection.
    EXPECT_TRUE(Guest().contains("authorization"));
    EXPECT_TRUE(oldest.WaitForClose());
    others.front()->Send(GetRequest("/privacy"));
    auto answer = others.front()->ReadAnswer();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
}

using ManyClients = ServerFixture;

TEST_F(ManyClients, TwoHundredKeepAliveClientsThatStayBusyAreAllAnswered) {
    constexpr int kClients = 200;
    constexpr int kRounds = 3;
    // Each request is signed anew, so none is a repeat the replay store answers.
    auto signedCheck = [this](int client, int round) {
        std::map<std::string, std::string> params = {{"udid", "client-" + std::to_string(client)},
                                                     {"bundle_id", "com.reelhouse.game"},
                                                     {"version", "22"},
                                                     {"timestamp", std::to_string(Now() - round)}};
        params["signature"] = Signature::Compute(params, "", server_->AuthKey());
        std::string query;
        for (const auto& [name, value] : params)
            query += (query.empty() ? "" : "&") + name + "=" + value;
        return GetRequest("/api/upgrade/check?" + query);
    };
    std::vector<std::unique_ptr<RawPeer>> clients;
    for (int i = 0; i < kClients; ++i)
        clients.push_back(std::make_unique<RawPeer>(server_->Port()));
    int answered = 0;
    for (int round = 0; round < kRounds; ++round) {
        for (int i = 0; i < kClients; ++i)
            clients[i]->Send(signedCheck(i, round));
        for (auto& client : clients) {
            auto answer = client->ReadAnswer();
            if (!answer || !answer->keepAlive)
                continue;
            auto envelope = json::parse(answer->body, nullptr, false);
            if (envelope.is_object() && envelope.value("code", -1) == 0)
                ++answered;
        }
    }
    EXPECT_EQ(answered, kClients * kRounds);
}

}  // namespace
}  // namespace gameserver::test
