/*
 * Tests the signed forms that NetworkManager sends to the general back end and what it makes of
 * the answers. GeneralBackEnd is a real HTTP server on loopback that records each report or login
 * and returns a set text; a test sends, runs frames until no request is active, and then examines
 * the record. SignatureMatches rebuilds the signature from the received fields, so both sides have
 * to agree on the signed text. An answer other than the default has to be set before the request
 * goes out.
 */
#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "AnalyticsFixture.h"
#include "base/Crypto.h"
#include "engine/Http.h"
#include "game/analytics/GameToolEvents.h"
#include "game/analytics/NetworkManager.h"
#include "support/LoopbackServer.h"

namespace {

using analyticstest::AnalyticsTest;
using game::NetworkManager;

// The capitals in both keys matter: the signed text is lowered before hashing, and all-lower-case
// keys could not show whether that happens.
constexpr const char* kAppKey = "Ab28Hc60Qx94Kx45";
constexpr const char* kSecret = "Zz55Qe67Oh32Cp53Kx27Wq69Te20Rk93";

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// What the general back end does with a request: rebuild the signed text from
// the received fields and compare signatures.
bool SignatureMatches(const std::multimap<std::string, std::string>& params) {
    // The map puts the keys in the sorted order that the signed text needs. The app key is left
    // out because it goes last, and the signature because it cannot be part of what it signs.
    std::map<std::string, std::string> fields;
    for (const auto& [key, value] : params) {
        if (key != "app_key" && key != "signature") {
            fields[key] = value;
        }
    }
    std::string text;
    for (const auto& [key, value] : fields) {
        // The server has already decoded the values, so they have to be encoded again to get back
        // the text that the client signed.
        text += key + "=" + NetworkManager::FormEncode(value) + "&";
    }
    text += "app_key=" + params.find("app_key")->second;
    // The secret follows the app key with no separator, and everything is lowered before hashing,
    // including escapes such as %7B. Only the finished hex digest is in capitals.
    std::string expected = Upper(base::crypto::Md5Hex(Lower(text + kSecret)));
    // Exactly one signature is required. Checking the count first also keeps the lookup from being
    // dereferenced when there is none.
    return params.count("signature") == 1 && params.find("signature")->second == expected;
}

// The general back end on loopback: records what each path receives and answers a set text.
class GeneralBackEnd {
public:
    GeneralBackEnd() {
        // The handler keeps a pointer to this object, so the object must stay where it is while
        // the server runs.
        auto record = [this](const httplib::Request& request, httplib::Response& response) {
            // Requests are handled on the server's threads while the test thread sets answers and
            // reads the record, so both sides take this lock.
            std::lock_guard<std::mutex> guard(lock_);
            received_.push_back({request.path, request.body, request.params});
            response.status = status_;
            response.set_content(answer_, "application/json");
        };
        // One request per connection, so stopping never waits for an idle keep-alive connection.
        server_.Routes().set_keep_alive_max_count(1);
        // The routes are registered before the server starts. Posts to other paths do not reach
        // the handler and are not recorded.
        server_.Routes().Post("/general/api/ad_worth", record);
        server_.Routes().Post("/general/api/login", record);
        server_.Start();
    }

    struct Received {
        std::string path;
        std::string body;
        std::multimap<std::string, std::string> params;
    };

    std::string BaseUrl() const { return server_.Url("/general/"); }
    // The answer stays in force for all later requests until it is set again.
    void Answer(int status, std::string text) {
        std::lock_guard<std::mutex> guard(lock_);
        status_ = status;
        answer_ = std::move(text);
    }
    // Returns a copy made under the lock, so a test can look through it while the server goes on
    // recording.
    std::vector<Received> All() {
        std::lock_guard<std::mutex> guard(lock_);
        return received_;
    }

private:
    testsupport::LoopbackServer server_;
    std::mutex lock_;
    int status_ = 200;
    std::string answer_ = "{}";
    std::vector<Received> received_;
};

class NetworkManagerTest : public AnalyticsTest {
protected:
    void SetUp() override {
        AnalyticsTest::SetUp();
        // The back end is a member and is already listening when SetUp runs, so its address can go
        // into the settings here.
        UseSettings({{"general", {{"base_url", backEnd.BaseUrl()}, {"app_key", kAppKey}}},
                     {"secrets", {{"general_secret_key", kSecret}}}});
        manager = NetworkManager::Instance();
        ASSERT_NE(manager, nullptr);
    }

    // Runs frames while waiting on the loopback server (real I/O), up to about 5 s.
    template <class Done>
    void RunUntil(Done done) {
        // At most 500 rounds of up to 10 ms each, hence the limit. Running out of time is not
        // reported here; the test's own checks on the received requests have to show it.
        for (int i = 0; i < 500 && !done(); ++i) {
            engine::Http::Shared().Poll(10);
            Engine().RunFrames(1);
        }
    }

    // Waits until the request has been answered and the answer handled.
    void WaitIdle() {
        // This is also true when nothing was sent, in which case the wait ends at once. The two
        // frames afterwards let the handling of the answer finish.
        RunUntil([] { return engine::Http::Shared().ActiveCount() == 0; });
        Engine().RunFrames(2);
    }

    // The marker separates a field that was not sent from one that was sent empty.
    static std::string Param(const GeneralBackEnd::Received& received, const std::string& key) {
        auto found = received.params.find(key);
        return found == received.params.end() ? std::string("<absent>") : found->second;
    }

    GeneralBackEnd backEnd;
    NetworkManager* manager = nullptr;
};

TEST_F(NetworkManagerTest, SignedTextIsSortedEncodedAndEndsWithTheAppKey) {
    // The fields are set directly, so no timestamp or random nonce gets in and the expected text
    // can be written out in full. They are listed out of order to show the sorting.
    manager->dic_forms = {{"type", "10001"}, {"impression_data", R"({"a": "B c"})"}, {"bundle_id", "com.x"}};
    EXPECT_EQ(manager->SignedText(),
              "bundle_id=com.x&impression_data=%7B%22a%22%3A+%22B+c%22%7D&type=10001&app_key=Ab28Hc60Qx94Kx45");
    // The same text after lowering: values, escapes and app key all change, and the secret follows
    // directly after the app key.
    std::string lowered = "bundle_id=com.x&impression_data=%7b%22a%22%3a+%22b+c%22%7d&type=10001&app_key="
                          "ab12cd34ef56gh78zz09yy87xx65ww43vv21uu09tt87ss65";
    EXPECT_EQ(manager->CreateSignature(), Upper(base::crypto::Md5Hex(lowered)));
}

TEST_F(NetworkManagerTest, ChangingTheCaseOfAValueKeepsTheSignature) {
    manager->dic_forms = {{"mediation", "MoPub"}, {"nonce", "abc123"}};
    std::string mixed = manager->CreateSignature();
    manager->dic_forms["mediation"] = "mopub";
    EXPECT_EQ(manager->CreateSignature(), mixed);
    // A different word has to change the signature; without this check, one that ignored the
    // values would pass as well.
    manager->dic_forms["mediation"] = "ironsource";
    EXPECT_NE(manager->CreateSignature(), mixed);
}

// FormEncode is static and needs no fixture. A space becomes a plus sign, a tilde and an
// apostrophe are escaped while -_.!*() stay as they are, and a two-byte UTF-8 character gives two
// escapes, one per byte.
TEST(NetworkManagerEncodingTest, FormValuesEncodeAsForms) {
    struct Case {
        const char* text;
        const char* encoded;
    };
    for (const Case& each : {Case{"a b", "a+b"}, Case{"-_.!*()", "-_.!*()"}, Case{"~'", "%7E%27"},
                             Case{"{\"k\":1}", "%7B%22k%22%3A1%7D"}, Case{"\xC3\xA9", "%C3%A9"}, Case{"", ""}}) {
        EXPECT_EQ(NetworkManager::FormEncode(each.text), each.encoded) << each.text;
    }
}

TEST_F(NetworkManagerTest, HouseAdImpressionNamesTheInterstitialPlacement) {
    struct Case {
        int type;
        const char* placement;
    };
    // The types 20001 and 20002 get the interstitial placement; 20003 and 10001 get the general
    // one. The revenue is the number 0, not text.
    for (const Case& each : {Case{20001, "kelo_network_inter"}, Case{20002, "kelo_network_inter"},
                             Case{20003, "kelo_network"}, Case{10001, "kelo_network"}}) {
        EXPECT_EQ(manager->GetKeloImpressionJsonStr(each.type),
                  std::string(R"({"network_placement_id":")") + each.placement +
                      R"(","network_name":"kelo","publisher_revenue":0})")
            << each.type;
    }
}

TEST_F(NetworkManagerTest, AdWorthReportCarriesSignedFormFields) {
    // An empty impression text is sent as "{}", so the field is present and part of the signature.
    manager->SendWorth("", 1, 10003, "mopub");
    WaitIdle();
    auto all = backEnd.All();
    ASSERT_EQ(all.size(), 1u);
    const auto& got = all[0];
    EXPECT_EQ(got.path, "/general/api/ad_worth");
    EXPECT_EQ(Param(got, "impression_data"), "{}");
    EXPECT_EQ(Param(got, "type"), "10003");
    EXPECT_EQ(Param(got, "mediation"), "mopub");
    EXPECT_EQ(Param(got, "af_id"), game::GameTool::GetAppsFlyerId());
    EXPECT_EQ(Param(got, "app_key"), kAppKey);
    EXPECT_NE(Param(got, "bundle_id"), "<absent>");
    std::string timestamp = Param(got, "timestamp");
    // all_of is true for an empty range, so emptiness has to be ruled out separately.
    EXPECT_TRUE(!timestamp.empty() && std::all_of(timestamp.begin(), timestamp.end(), ::isdigit)) << timestamp;
    std::string nonce = Param(got, "nonce");
    EXPECT_GE(nonce.size(), 6u);
    EXPECT_LE(nonce.size(), 16u);
    EXPECT_TRUE(std::all_of(nonce.begin(), nonce.end(), [](char c) { return std::isdigit(c) || std::islower(c); }));
    EXPECT_TRUE(SignatureMatches(got.params));
    // The fields in key order, then the app key, then the signature.
    EXPECT_EQ(got.body.rfind("af_id=", 0), 0u) << got.body;
    EXPECT_NE(got.body.find("&type=10003&app_key=Ab28Hc60Qx94Kx45&signature="), std::string::npos) << got.body;
}

TEST_F(NetworkManagerTest, HouseAdReportUsesTheBuiltImpression) {
    // For type 20002 the text passed in is dropped and the JSON from GetKeloImpressionJsonStr is
    // sent in its place. The signature has to cover that replacement.
    manager->SendWorth("ignored for house ads", 2, 20002, "mopub");
    WaitIdle();
    auto all = backEnd.All();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(Param(all[0], "impression_data"),
              R"({"network_placement_id":"kelo_network_inter","network_name":"kelo","publisher_revenue":0})");
    EXPECT_TRUE(SignatureMatches(all[0].params));
}

struct WorthCase {
    const char* label;
    int status;
    const char* answer;
    const char* revenue;  // nullptr: no purchase
};

class WorthAnswerTest : public NetworkManagerTest, public ::testing::WithParamInterface<WorthCase> {};

TEST_P(WorthAnswerTest, OnlyANumericWorthBecomesAPurchase) {
    // Set before sending, because the back end would otherwise answer with its default "{}".
    backEnd.Answer(GetParam().status, GetParam().answer);
    manager->SendWorth(R"({"publisher_revenue":"0.01"})", 1, 10001, "mopub");
    WaitIdle();
    ASSERT_EQ(backEnd.All().size(), 1u);
    auto lines = testsupport::ReadJsonLines(AttributionFile());
    // In these cases the report still reaches the server, as checked above, but no line may be
    // written to the attribution file.
    if (!GetParam().revenue) {
        EXPECT_TRUE(lines.empty());
        return;
    }
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].at("event"), "af_purchase");
    EXPECT_EQ(lines[0].at("values").at("af_revenue"), GetParam().revenue);
}

// A worth is accepted as a number or as numeric text. The "manyDigits" case is cut to 15
// significant digits, so 0.1234567890123456789 becomes 0.123456789012346. With status 500 the
// worth in the body is ignored, although it is a proper number.
INSTANTIATE_TEST_SUITE_P(
    Answers, WorthAnswerTest,
    ::testing::Values(WorthCase{"number", 200, R"({"code":0,"data":{"worth":0.0125}})", "0.0125"},
                      WorthCase{"numericText", 200, R"({"code":0,"data":{"worth":"0.5"}})", "0.5"},
                      WorthCase{"manyDigits", 200, R"({"data":{"worth":0.1234567890123456789}})", "0.123456789012346"},
                      WorthCase{"wordText", 200, R"({"data":{"worth":"abc"}})", nullptr},
                      WorthCase{"nullData", 200, R"({"code":0,"data":null})", nullptr},
                      WorthCase{"noWorth", 200, R"({"code":0,"data":{}})", nullptr},
                      WorthCase{"notJson", 200, "<html>busy</html>", nullptr},
                      WorthCase{"serverError", 500, R"({"data":{"worth":1}})", nullptr}),
    [](const auto& param) { return std::string(param.param.label); });

TEST_F(NetworkManagerTest, LoginSendsDeviceFieldsAndHandsBackTheAnswer) {
    backEnd.Answer(200, R"({"code":0})");
    std::string answer;
    // The callback refers to a local variable, so the request has to finish inside this test;
    // WaitIdle sees to that before the variable is read.
    manager->SendLogin([&answer](const std::string& text) { answer = text; });
    WaitIdle();
    auto all = backEnd.All();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].path, "/general/api/login");
    EXPECT_EQ(Param(all[0], "idfa"), game::GameDeviceInfo::IDFA());
    EXPECT_EQ(Param(all[0], "version"), game::ConstantsTool::GetVersionCode());
    EXPECT_NE(Param(all[0], "timezone"), "<absent>");
    EXPECT_EQ(Param(all[0], "user_id"), "<absent>");  // not logged in to the game server
    EXPECT_TRUE(SignatureMatches(all[0].params));
    EXPECT_EQ(answer, R"({"code":0})");
}

TEST_F(NetworkManagerTest, LoginFailureHandsTheErrorToTheCaller) {
    backEnd.Answer(503, "down");
    std::string answer;
    manager->SendLogin([&answer](const std::string& text) { answer = text; });
    WaitIdle();
    // The same callback serves success and failure. On an error status it receives a text made
    // from the status, not the body "down".
    EXPECT_EQ(answer, "HTTP 503");
}

TEST_F(NetworkManagerTest, MissingKeysSendNothing) {
    // The address still works, so the missing keys are what stops the report. The manager obtained
    // in SetUp is used again, which means it has to look the keys up when it sends.
    UseSettings({{"general", {{"base_url", backEnd.BaseUrl()}}}});
    manager->SendWorth("", 1, 10001, "mopub");
    WaitIdle();
    EXPECT_TRUE(backEnd.All().empty());
}

}  // namespace
