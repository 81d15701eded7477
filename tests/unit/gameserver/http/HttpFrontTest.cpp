// The front on its own, with handlers of the test's: a handler that throws
// gets the refusal answer and the connection goes on; a delayed answer comes
// from the function it names.
#include <gtest/gtest.h>

#include <stdexcept>

#include "gameserver/http/HttpFront.h"
#include "unit/gameserver/http/RawPeer.h"

namespace gameserver::test {
namespace {

WireAnswer Answer(const WireRequest& request) {
    if (request.target == "/throw")
        throw std::runtime_error("a fault of the handler");
    if (request.target == "/later")
        return WireAnswer::After(std::chrono::milliseconds(1), [] { return WireAnswer::Json("later"); });
    return WireAnswer::Json(request.method + " " + request.target + " from " + request.peerAddress);
}

// Gives a handler fault a body of its own, so a test can tell it from the other refusals.
WireAnswer Refuse(WireRefusal refusal) {
    return WireAnswer::Json(refusal == WireRefusal::HandlerFault ? "handler fault" : "refused");
}

// The body of the answer to `request`, or a note that none came.
std::string BodyOfAnswer(RawPeer& peer, const std::string& request) {
    peer.Send(request);
    auto answer = peer.ReadAnswer();
    return answer ? answer->body : "(no answer)";
}

class HttpFrontTest : public ::testing::Test {
protected:
    // Start returns the port in use, and each test connects its peer to that number.
    void SetUp() override { port_ = front_.Start(); }

    HttpFront front_{ListenerOptions{}, WireHandlers{Answer, Refuse}};
    int port_ = 0;
};

TEST_F(HttpFrontTest, AHandlerThatThrowsGetsTheFaultAnswerAndTheConnectionGoesOn) {
    RawPeer peer(port_);
    // Runs Answer into its throw. The exception must end inside the front, which then asks Refuse
    // for the body.
    peer.Send(GetRequest("/throw"));
    auto fault = peer.ReadAnswer();
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->body, "handler fault");
    EXPECT_TRUE(fault->keepAlive);
    // Goes out on the same peer, so an answer here proves that the connection outlived the fault.
    EXPECT_EQ(BodyOfAnswer(peer, GetRequest("/next")), "GET /next from 127.0.0.1");
}

TEST_F(HttpFrontTest, ADelayedAnswerComesFromWhatRunsAfterTheDelay) {
    RawPeer peer(port_);
    EXPECT_EQ(BodyOfAnswer(peer, GetRequest("/later")), "later");
}

TEST_F(HttpFrontTest, PipelinedRequestsAreAnsweredInOrder) {
    RawPeer peer(port_);
    // Both requests leave in one write, so the second may arrive before the first is answered.
    peer.Send(GetRequest("/one") + GetRequest("/two"));
    auto one = peer.ReadAnswer();
    auto two = peer.ReadAnswer();
    ASSERT_TRUE(one && two);
    EXPECT_EQ(one->body, "GET /one from 127.0.0.1");
    EXPECT_EQ(two->body, "GET /two from 127.0.0.1");
}

TEST_F(HttpFrontTest, ARequestThatAsksToCloseIsAnsweredThenClosed) {
    RawPeer peer(port_);
    peer.Send("GET /bye HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    auto answer = peer.ReadAnswer();
    ASSERT_TRUE(answer);
    EXPECT_FALSE(answer->keepAlive);
    EXPECT_TRUE(peer.WaitForClose());
}

TEST_F(HttpFrontTest, StopClosesOpenConnectionsAndStartServesAgain) {
    RawPeer idle(port_);
    idle.Send(GetRequest("/first"));
    // Reading the first answer makes sure the server has accepted this connection before Stop is
    // called.
    ASSERT_TRUE(idle.ReadAnswer());
    front_.Stop();
    EXPECT_FALSE(front_.IsRunning());
    EXPECT_TRUE(idle.WaitForClose());
    // The port is taken again because the new start may listen on another one, and the old peer's
    // connection is gone.
    port_ = front_.Start();
    RawPeer again(port_);
    EXPECT_EQ(BodyOfAnswer(again, GetRequest("/again")), "GET /again from 127.0.0.1");
}

}  // namespace
}  // namespace gameserver::test
