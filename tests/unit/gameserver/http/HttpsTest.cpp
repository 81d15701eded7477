// With a certificate and a key the server speaks HTTPS, and a pair it cannot
// use stops the start with a plain message.
#include <gtest/gtest.h>
#include <httplib.h>

#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "gameserver/GameServer.h"
#include "gameserver/http/Signature.h"
#include "support/CaseNames.h"
#include "support/InProcessServer.h"
#include "support/TempDir.h"
#include "unit/gameserver/http/RawPeer.h"
#include "unit/gameserver/http/SelfSignedCertificate.h"

namespace gameserver::test {
namespace {

using nlohmann::json;

class Https : public ::testing::Test {
protected:
    // The callback holds a reference to the local pair, so it must run before SetUp returns. The
    // paths are set on the options there, before the server is built from them.
    void SetUp() override {
        auto pair = SelfSignedCertificate::WriteInto(folder_.Path());
        server_ = testsupport::StartInProcessServer(
            folder_.Path() / "server", 7, [] { return testsupport::kServerStartTime; },
            [&pair](ServerOptions& options) {
                options.certFile = pair.certFile.string();
                options.keyFile = pair.keyFile.string();
            });
    }

    // Each call builds a client of its own, so requests made through it share no connection.
    std::unique_ptr<httplib::SSLClient> Client() const {
        auto client = std::make_unique<httplib::SSLClient>("127.0.0.1", server_->Port());
        // The certificate is the test's own; what is shown is that TLS works.
        client->enable_server_certificate_verification(false);
        client->set_read_timeout(10, 0);
        return client;
    }

    // Declared before the server, so it is destroyed after it and the server's files stay in place
    // until the server is gone.
    testsupport::TempDir folder_;
    std::unique_ptr<GameServer> server_;
};

TEST_F(Https, AGuestLoginIsAnsweredOverTls) {
    ASSERT_TRUE(server_->IsHttps());
    // With a start position of 0, rfind can match only at the very beginning, which makes this a
    // prefix test.
    EXPECT_EQ(server_->BaseUrl().rfind("https://", 0), 0u);
    // The timestamp is the same fixed time the server's clock was given in SetUp, so the two agree
    // whatever the real time is.
    std::map<std::string, std::string> params = {{"udid", "tls-device"},
                                                 {"bundle_id", "com.reelhouse.game"},
                                                 {"version", "22"},
                                                 {"timestamp", std::to_string(testsupport::kServerStartTime)}};
    // Computed while the map has no signature entry yet, so it covers just the four parameters
    // above.
    params["signature"] = Signature::Compute(params, "", server_->AuthKey());
    auto result = Client()->Post("/api/user/guest", json(params).dump(), "application/json");
    ASSERT_TRUE(result);
    auto envelope = json::parse(result->body);
    EXPECT_EQ(envelope["code"], 0);
    // Falls back to an empty text when the field is missing, so that case fails the check instead
    // of throwing.
    EXPECT_FALSE(envelope["data"].value("authorization", "").empty());
}

TEST_F(Https, APlainRequestGetsNoAnswerAndTlsGoesOn) {
    RawPeer plain(server_->Port());
    // Unencrypted HTTP is sent to the TLS port. ReadAnswer gives nothing when what comes back is
    // not a whole HTTP response.
    plain.Send(GetRequest("/terms"));
    EXPECT_FALSE(plain.ReadAnswer());
    // A fresh TLS client after the bad peer shows that one failed handshake does not stop the
    // listener.
    auto page = Client()->Get("/terms");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
}

// The two flags choose which path is set and which stays empty. The message is compared in full,
// so rewording it in the server means changing it here.
struct UnusablePair {
    const char* name;
    bool withCert;
    bool withKey;
    const char* message;
};

class HttpsStart : public ::testing::TestWithParam<UnusablePair> {};

// Both files exist in each case but hold plain text, and the case only decides which paths are
// passed on.
TEST_P(HttpsStart, RefusesAPairItCannotUse) {
    testsupport::TempDir folder;
    folder.Write("broken.crt", "not a certificate");
    folder.Write("broken.key", "not a key");
    const auto& c = GetParam();
    try {
        testsupport::StartInProcessServer(folder.Path() / "server", 7, {}, [&](ServerOptions& options) {
            options.certFile = c.withCert ? (folder.Path() / "broken.crt").string() : "";
            options.keyFile = c.withKey ? (folder.Path() / "broken.key").string() : "";
        });
        // Reached only when the start did not throw, so a server that accepts the pair fails the
        // test.
        ADD_FAILURE() << "the server started";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), c.message);
    }
}

// The first two cases lack one path, so they get the message about needing both. The third gives
// both, so there the files themselves have to be turned down.
INSTANTIATE_TEST_SUITE_P(Cases, HttpsStart,
                         ::testing::Values(UnusablePair{"certificate without key", true, false,
                                                        "HTTPS needs both a certificate and a key"},
                                           UnusablePair{"key without certificate", false, true,
                                                        "HTTPS needs both a certificate and a key"},
                                           UnusablePair{"files that are no pair", true, true,
                                                        "the certificate or key cannot be used"}),
                         testsupport::NameField{});

}  // namespace
}  // namespace gameserver::test
