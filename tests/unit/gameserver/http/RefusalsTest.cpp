// What the front refuses by itself comes back as an envelope, and the
// connection closes after it.
#include "support/CaseNames.h"
#include "unit/gameserver/ServerFixture.h"
#include "unit/gameserver/http/RawPeer.h"

namespace gameserver::test {
namespace {

// The cases below go one byte over this, 262145, so it has to match the server's own limit for
// them to test the edge.
constexpr std::size_t kBodyLimit = 256 * 1024;

// Each extra header must bring its own line end. The one added here is the blank line that ends
// the head, and without it the server would go on waiting for headers.
std::string PostHead(const std::string& extraHeaders) {
    return "POST /api/user/guest HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extraHeaders + "\r\n";
}

// Writes the whole body as one chunk: the size in hex, the data, then the zero chunk that ends it.
// A size of 262145 gives the line "40001".
std::string ChunkedBodyOf(std::size_t size) {
    char length[32];
    std::snprintf(length, sizeof length, "%zx", size);
    return std::string(length) + "\r\n" + std::string(size, 'x') + "\r\n0\r\n\r\n";
}

struct RefusalCase {
    const char* name;
    std::string request;
    const char* message;
};

class FrontRefusal : public ServerFixture, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(FrontRefusal, IsAnEnvelopeAndTheConnectionCloses) {
    RawPeer peer(server_->Port());
    peer.Send(GetParam().request);
    auto answer = peer.ReadAnswer();
    ASSERT_TRUE(answer);
    // The HTTP status stays 200 even for a refusal, and the error is told by the envelope's code.
    EXPECT_EQ(answer->status, 200);
    // Parsing without exceptions turns a bad body into a value that is no object, so the next
    // check fails and prints it.
    auto envelope = json::parse(answer->body, nullptr, false);
    ASSERT_TRUE(envelope.is_object()) << answer->body;
    EXPECT_EQ(envelope["code"], 1003);
    EXPECT_EQ(envelope["message"], GetParam().message);
    EXPECT_FALSE(answer->keepAlive);
    EXPECT_TRUE(peer.WaitForClose());
}

// The first case declares 262145 bytes but sends none, so the refusal must come from the header
// alone. The chunked one declares no size, so its length shows only as it is read. The form body
// of 8193 bytes is far below the general limit and is refused by a smaller one.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrontRefusal,
    ::testing::Values(
        RefusalCase{"declared body over the limit",
                    PostHead("Content-Type: application/json\r\nContent-Length: " + std::to_string(kBodyLimit + 1) +
                             "\r\n"),
                    "request body too large"},
        RefusalCase{"chunked body over the limit",
                    PostHead("Content-Type: application/json\r\nTransfer-Encoding: chunked\r\n") +
                        ChunkedBodyOf(kBodyLimit + 1),
                    "request body too large"},
        RefusalCase{"form body over its own limit",
                    PostHead("Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 8193\r\n") +
                        std::string(8193, 'x'),
                    "request body too large"},
        RefusalCase{"head over the limit", PostHead("X-Padding: " + std::string(20000, 'p') + "\r\n"),
                    "malformed request"},
        RefusalCase{"not http at all", "HELLO THERE\r\n\r\n", "malformed request"}),
    testsupport::NameField{});

using ExpectContinue = ServerFixture;

TEST_F(ExpectContinue, TheBodyIsAskedForAndTheRequestAnswered) {
    std::string body = json(Signed({})).dump();
    RawPeer peer(server_->Port());
    // Only the head goes out here. Its length must be that of the body sent later, or the server
    // would wait for more or stop short.
    peer.Send("POST /api/upgrade/check HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
              "Expect: 100-continue\r\nContent-Length: " +
              std::to_string(body.size()) + "\r\n\r\n");
    // The interim 100 answer has no body and is read as a message of its own, so the next
    // ReadAnswer gives the final one.
    auto interim = peer.ReadAnswer();
    ASSERT_TRUE(interim);
    EXPECT_EQ(interim->status, 100);
    peer.Send(body);
    auto answer = peer.ReadAnswer();
    ASSERT_TRUE(answer);
    EXPECT_EQ(json::parse(answer->body)["code"], 0);
}

}  // namespace
}  // namespace gameserver::test
