/*
 * Exercises the signed form posts under /general/, from the text that gets signed to the records
 * the server keeps. The first tests call GeneralSignature directly. The others build a valid field
 * map, sign it into a form body, post it and then read the stored logins and ad reports back
 * through an admin call. Reports carry no user id, so a login with the same af_id has to come
 * first if they are to belong to an account.
 */
#include <algorithm>
#include <cctype>
#include <functional>

#include "gameserver/Settings.h"
#include "gameserver/features/GeneralSignature.h"
#include "unit/gameserver/ServerFixture.h"

namespace gameserver::test {
namespace {

// Shared by the forms of all server tests here, which count the records under it from zero, so
// stored state must not carry over from one test to the next.
constexpr const char* kAfId = "1766400000000-1234567890123456789";
constexpr const char* kFormType = "application/x-www-form-urlencoded";

TEST(GeneralSignatureText, EncodesSortsAndPutsTheAppKeyLast) {
    // The stale signature and app_key entries must drop out. The key passed as an argument goes at
    // the end, although plain sorting would put app_key between a and b.
    RequestParams fields = {
        {"b", "x y"}, {"a", R"({"k":"V"})"}, {"signature", "ignored"}, {"app_key", "ignored"}};
    EXPECT_EQ(GeneralSignature::BuildSignText(fields, "APPKEY0123456789"),
              "a=%7B%22k%22%3A%22V%22%7D&b=x+y&app_key=APPKEY0123456789");
    // MD5 of the lower-cased text with the secret behind it, in upper case.
    EXPECT_EQ(GeneralSignature::Compute(fields, "APPKEY0123456789", "SecretKey"),
              "B71C27EB1EDF28E3087B79C41C7B466C");
}

TEST(GeneralSignatureText, FormEncodingKeepsOnlyTheUnreservedSet) {
    EXPECT_EQ(GeneralSignature::FormEncode("aZ09-_.!*()"), "aZ09-_.!*()");
    // A space becomes a plus sign, so a real plus has to be escaped as %2B to stay distinct. The
    // tilde and the single quote are escaped too, which not every URL encoder does.
    EXPECT_EQ(GeneralSignature::FormEncode("a b~'&=+/"), "a+b%7E%27%26%3D%2B%2F");
    // Escaping works on bytes, so the two UTF-8 bytes of this one character give two escapes.
    EXPECT_EQ(GeneralSignature::FormEncode("é"), "%C3%A9");
}

TEST(GeneralSignatureText, CaseOfAValueDoesNotMatter) {
    // The signed text is lower-cased before hashing, so both maps lead to the same digest even
    // where a key inside the JSON value differs in case.
    RequestParams lower = {{"nonce", "abc123"}, {"impression_data", "{\"network_name\":\"house\"}"}};
    RequestParams upper = {{"nonce", "ABC123"}, {"impression_data", "{\"NETWORK_NAME\":\"HOUSE\"}"}};
    EXPECT_EQ(GeneralSignature::Compute(lower, "k", "s"), GeneralSignature::Compute(upper, "k", "s"));
    // Compute skips a signature field, so storing the result in the same map does not change what
    // Verify computes from it. The lower-cased hex digits must be accepted as well.
    lower["signature"] = GeneralSignature::Compute(lower, "k", "s");
    std::transform(lower["signature"].begin(), lower["signature"].end(), lower["signature"].begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    EXPECT_TRUE(GeneralSignature::Verify(lower, "k", "s"));
    EXPECT_FALSE(GeneralSignature::Verify(lower, "k", "other"));
}

// LoginFields and WorthFields supply maps that the server accepts as they are, so a test changes
// just the field it is about. Post signs with the server's own secret, while PostBody sends any
// body unchanged, which the tests for broken forms need.
class GeneralBackend : public ServerFixture {
protected:
    // The form a device builds: sorted fields, then app_key, then signature.
    std::string SignedForm(const std::map<std::string, std::string>& fields, const std::string& secret) {
        RequestParams all(fields.begin(), fields.end());
        // An app_key given by the caller stays, since emplace does not overwrite. The signature is
        // computed over the raw values, because Compute does its own encoding.
        all.emplace("app_key", server_->GeneralAppKey());
        std::string signature = GeneralSignature::Compute(all, all.at("app_key"), secret);
        std::string body;
        // The std::map supplies the sorted order. Names go out unencoded, so they must need no
        // escaping, and the fields must not already hold a signature or the form would carry two.
        for (const auto& [name, value] : fields) {
            if (name != "app_key")
                body += name + "=" + GeneralSignature::FormEncode(value) + "&";
        }
        return body + "app_key=" + GeneralSignature::FormEncode(all.at("app_key")) +
               "&signature=" + signature;
    }

    // Refusals also arrive with HTTP status 200, and the outcome is in the envelope's code.
    // Without an answer the failure is recorded and an empty object returned, so value("code", -1)
    // yields -1. A body that is not JSON gives a discarded value instead of an exception.
    json PostBody(const std::string& path, const std::string& body, const std::string& type = kFormType) {
        auto result = client_->Post(("/general/" + path).c_str(), body, type.c_str());
        if (!result) {
            ADD_FAILURE() << "no answer for " << path;
            return json::object();
        }
        EXPECT_EQ(result->status, 200);
        return json::parse(result->body, nullptr, false);
    }

    json Post(const std::string& path, const std::map<std::string, std::string>& fields) {
        return PostBody(path, SignedForm(fields, server_->GeneralSecretKey()));
    }

    // A userId of 0 or less leaves user_id out of the form, which is how a login without an
    // account is made.
    std::map<std::string, std::string> LoginFields(const std::string& nonce, std::int64_t userId) {
        std::map<std::string, std::string> fields = {{"af_id", kAfId},
                                                     {"bundle_id", "com.reelhouse.game"},
                                                     {"idfa", "3f2b8c1e-0d4a-4e57-9a61-2b7c9d0e1f23"},
                                                     {"nonce", nonce},
                                                     {"timestamp", std::to_string(Now())},
                                                     {"timezone", "Asia/Jakarta"},
                                                     {"version", "22"}};
        if (userId > 0)
            fields["user_id"] = std::to_string(userId);
        return fields;
    }

    // There is no user_id here. The server finds the account through the af_id of an earlier
    // login.
    std::map<std::string, std::string> WorthFields(const std::string& nonce, const std::string& impression,
                                                   const std::string& mediation = "mopub") {
        return {{"af_id", kAfId},
                {"bundle_id", "com.reelhouse.game"},
                {"impression_data", impression},
                {"mediation", mediation},
                {"nonce", nonce},
                {"timestamp", std::to_string(Now())},
                {"type", "10001"}};
    }

    // The argument selects by user_id or by af_id; with neither of them the admin call answers
    // 1003.
    json Stored(const json& who) { return Admin("general", who)["data"]; }
};

TEST_F(GeneralBackend, BaseUrlAndKeysAreItsOwn) {
    EXPECT_EQ(server_->GeneralBaseUrl(), server_->BaseUrl() + "/general/");
    EXPECT_TRUE(ServerSettings::IsValidKey(server_->GeneralAppKey(), 16));
    EXPECT_TRUE(ServerSettings::IsValidKey(server_->GeneralSecretKey(), 32));
    // AuthKey signs the game's other calls, so a signature made for one side must not be valid on
    // the other.
    EXPECT_NE(server_->GeneralSecretKey(), server_->AuthKey());
}

TEST_F(GeneralBackend, LoginIsStoredForTheAccount) {
    auto guest = Guest();
    const std::int64_t userId = guest["user_id"];
    auto envelope = Post("api/login", LoginFields("n0nce01", userId));
    ASSERT_EQ(envelope.value("code", -1), 0) << envelope.dump();

    auto logins = Stored({{"user_id", userId}})["logins"];
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0]["af_id"], kAfId);
    EXPECT_EQ(logins[0]["idfa"], "3f2b8c1e-0d4a-4e57-9a61-2b7c9d0e1f23");
    EXPECT_EQ(logins[0]["timezone"], "Asia/Jakarta");
    // Exact equality relies on Now() standing still between the request and this check.
    EXPECT_EQ(logins[0]["timestamp"], Now());
    EXPECT_EQ(logins[0]["received_at"], Now());

    // The same nonce again is the same login.
    EXPECT_EQ(Post("api/login", LoginFields("n0nce01", userId))["code"], 0);
    EXPECT_EQ(Stored({{"af_id", kAfId}})["logins"].size(), 1u);
}

TEST_F(GeneralBackend, LoginWithoutUserIsKeptUnderTheAttributionId) {
    EXPECT_EQ(Post("api/login", LoginFields("nouser1", 0))["code"], 0);
    auto logins = Stored({{"af_id", kAfId}})["logins"];
    ASSERT_EQ(logins.size(), 1u);
    // A user_id of 0 marks a record that belongs to no account.
    EXPECT_EQ(logins[0]["user_id"], 0);
}

// One refused request: the name appears in the failure text, body builds the form when the loop
// reaches the case, and code is the expected answer.
struct Refusal {
    const char* name;
    std::function<std::string()> body;
    int code;
};

TEST_F(GeneralBackend, RefusedRequestsStoreNothing) {
    const std::int64_t userId = Guest()["user_id"];
    const std::string secret = server_->GeneralSecretKey();
    const auto login = LoginFields("refused1", userId);
    const std::string good = SignedForm(login, secret);
    // Edits the finished form, so its signature no longer fits. The text in from must occur in the
    // form, otherwise replace throws. It is captured by value because the parameters are gone when
    // the inner function runs.
    auto replaced = [good](const std::string& from, const std::string& to) {
        return [good, from, to] {
            std::string body = good;
            return body.replace(body.find(from), from.size(), to);
        };
    };
    // Changes the field before signing, so the signature is right and the refusal must come from
    // the check of the value itself.
    auto withField = [this, login, secret](const char* name, std::string value) {
        return [this, login, secret, name, value] {
            auto fields = login;
            fields[name] = value;
            return SignedForm(fields, secret);
        };
    };
    // Signs after the removal, so the missing field is the sole reason for a refusal.
    auto without = [this, login, secret](const char* name) {
        return [this, login, secret, name] {
            auto fields = login;
            fields.erase(name);
            return SignedForm(fields, secret);
        };
    };
    // Code 1002 means that the signature or app key does not match, 1003 a missing or malformed
    // field, 1005 a timestamp too far off and 1109 an unknown account. The time case lies 27 hours
    // back, 97200 seconds against the 86400 of a day. The byte A3 alone is not valid UTF-8, yet it
    // can be escaped and signed, so it reaches the text check.
    const Refusal cases[] = {
        {"wrong secret", [this, login] { return SignedForm(login, "x"); }, 1002},
        {"altered after signing", replaced("version=22", "version=23"), 1002},
        {"other app key", replaced("app_key=" + server_->GeneralAppKey(), "app_key=AAAAAAAAAAAAAAAA"), 1002},
        {"no signature", [good] { return good.substr(0, good.find("&signature=")); }, 1003},
        {"field twice", [good] { return "nonce=abcdefg&" + good; }, 1003},
        {"nonce missing", without("nonce"), 1003},
        {"nonce too short", withField("nonce", "abc12"), 1003},
        {"nonce with capitals", withField("nonce", "ABCDEFG"), 1003},
        {"timestamp missing", without("timestamp"), 1003},
        {"timestamp not a number", withField("timestamp", "12a"), 1003},
        {"timestamp a day and more away", withField("timestamp", std::to_string(kStartTime - 27 * 3600)),
         1005},
        {"idfa with a quote", withField("idfa", "a'b"), 1003},
        {"af_id missing", without("af_id"), 1003},
        {"version not a number", withField("version", "2.2"), 1003},
        {"user id not a number", withField("user_id", "7x"), 1003},
        {"unknown user", withField("user_id", "999999"), 1109},
        {"bundle id with a space", withField("bundle_id", "a b"), 1003},
        {"signed field that is not UTF-8", withField("note", "\xA3"), 1003},
        {"timezone that is not UTF-8", withField("timezone", "Asia/\xA3"), 1003},
    };
    for (const auto& c : cases) {
        auto envelope = PostBody("api/login", c.body());
        EXPECT_EQ(envelope.value("code", -1), c.code) << c.name << ": " << envelope.dump();
    }
    EXPECT_TRUE(Stored({{"af_id", kAfId}})["logins"].empty());
}

TEST_F(GeneralBackend, OnlySignedFormPostsToKnownPathsAreServed) {
    // The same form can serve three requests because none of them may be accepted: the first has
    // an unknown path, the second a wrong content type and the third is a GET.
    std::string form = SignedForm(LoginFields("pathtest1", 0), server_->GeneralSecretKey());
    EXPECT_EQ(PostBody("api/unknown", form)["code"], 1004);
    EXPECT_EQ(PostBody("api/login", form, "application/json")["code"], 1003);
    auto get = client_->Get(("/general/api/login?" + form).c_str());
    ASSERT_TRUE(get);
    EXPECT_EQ(json::parse(get->body)["code"], 1003);
    // Form bodies are limited to 8 KB by the HTTP layer.
    auto big = WorthFields("bigform1", "{\"pad\":\"" + std::string(9000, 'x') + "\"}");
    // The padding of 9000 characters exceeds 8192 bytes by itself, so the form is refused although
    // its signature is correct.
    EXPECT_EQ(Post("api/ad_worth", big)["code"], 1003);
    EXPECT_TRUE(Stored({{"af_id", kAfId}})["logins"].empty());
    EXPECT_TRUE(Stored({{"af_id", kAfId}})["ad_worth"].empty());
}

TEST_F(GeneralBackend, AdWorthIsStoredPerAccountAndAnsweredWithTheWorth) {
    const std::int64_t userId = Guest()["user_id"];
    // This login ties the af_id to the account, so the reports below are stored with this user_id.
    ASSERT_EQ(Post("api/login", LoginFields("login001", userId))["code"], 0);

    auto paid =
        Post("api/ad_worth", WorthFields("worth001", R"({"network_name":"x","publisher_revenue":"0.0125"})"));
    ASSERT_EQ(paid.value("code", -1), 0) << paid.dump();
    // The revenue arrives here as text under publisher_revenue, while the ironsource report below
    // sends a number under revenue. Both must be read.
    EXPECT_DOUBLE_EQ(paid["data"]["worth"].get<double>(), 0.0125);

    auto other =
        Post("api/ad_worth", WorthFields("worth002", R"({"revenue":0.002,"adNetwork":"y"})", "ironsource"));
    EXPECT_DOUBLE_EQ(other["data"]["worth"].get<double>(), 0.002);

    // A house ad earns nothing: stored, no worth in the answer, so no purchase is reported.
    auto house =
        Post("api/ad_worth", WorthFields("worth003", R"({"network_placement_id":"house_network",)"
                                                     R"("network_name":"house","publisher_revenue":0})"));
    EXPECT_EQ(house["code"], 0);
    EXPECT_EQ(house["data"], json::object());
    auto empty = Post("api/ad_worth", WorthFields("worth004", "{}"));
    // An impression without any revenue field is treated like one of zero: accepted, with an empty
    // data object.
    EXPECT_EQ(empty["data"], json::object());

    auto stored = Stored({{"user_id", userId}});
    // The two reports without worth are stored too, so there are four.
    ASSERT_EQ(stored["ad_worth"].size(), 4u);
    EXPECT_EQ(stored["ad_worth"][0]["user_id"], userId);
    EXPECT_EQ(stored["ad_worth"][0]["type"], 10001);
    EXPECT_EQ(stored["ad_worth"][1]["mediation"], "ironsource");
    // 0.0125 + 0.002 + 0 + 0 = 0.0145.
    EXPECT_DOUBLE_EQ(stored["total_worth"].get<double>(), 0.0145);
}

TEST_F(GeneralBackend, AdWorthWithoutKnownAccountIsKeptUnderItsAttributionId) {
    EXPECT_EQ(Post("api/ad_worth", WorthFields("lonely01", R"({"publisher_revenue":"0.5"})"))["code"], 0);
    auto reports = Stored({{"af_id", kAfId}})["ad_worth"];
    ASSERT_EQ(reports.size(), 1u);
    // No login came before, so there is no account to attach the report to.
    EXPECT_EQ(reports[0]["user_id"], 0);

    // Before the attribution service answered the device has no id at all.
    auto noId = WorthFields("noafid01", R"({"publisher_revenue":"1.5E-3"})");
    // An empty af_id is accepted for a report, whereas a login form that lacks the field is
    // refused.
    noId["af_id"] = "";
    auto answer = Post("api/ad_worth", noId);
    EXPECT_EQ(answer["code"], 0);
    // Exponent notation is valid input: 1.5E-3 is 0.0015.
    EXPECT_DOUBLE_EQ(answer["data"]["worth"].get<double>(), 0.0015);
}

TEST_F(GeneralBackend, AdWorthActsOncePerNonce) {
    auto fields = WorthFields("repeat01", R"({"publisher_revenue":"0.25"})");
    auto first = Post("api/ad_worth", fields);
    // Identical fields with the same nonce count as a repeat: the first answer comes back and
    // nothing is added.
    auto again = Post("api/ad_worth", fields);
    EXPECT_EQ(first["data"], again["data"]);
    fields["type"] = "10002";
    // The same nonce with other content is no repeat but an error, and the report already stored
    // keeps its type 10001.
    EXPECT_EQ(Post("api/ad_worth", fields)["code"], 1003);
    auto reports = Stored({{"af_id", kAfId}})["ad_worth"];
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]["type"], 10001);
}

TEST_F(GeneralBackend, MalformedAdWorthIsRefused) {
    // The value replaces one field of an otherwise valid report, so that field alone can cause the
    // refusal.
    struct Case {
        const char* name;
        const char* field;
        std::string value;
    };
    // Several of these texts would pass a lenient number parser: strtod accepts nan and 0x1, and
    // reads 1e as 1 with the e left over. 1e400 is beyond the range of a double and must not end
    // up as infinity.
    const Case cases[] = {
        {"revenue not a number", "impression_data", R"({"publisher_revenue":"abc"})"},
        {"revenue with a comma", "impression_data", R"({"publisher_revenue":"0,5"})"},
        {"negative revenue", "impression_data", R"({"publisher_revenue":"-1"})"},
        {"revenue beyond any ad", "impression_data", R"({"publisher_revenue":1000})"},
        {"infinite revenue", "impression_data", R"({"publisher_revenue":"1e400"})"},
        {"revenue as nan", "impression_data", R"({"publisher_revenue":"nan"})"},
        {"revenue in hex", "impression_data", R"({"publisher_revenue":"0x1"})"},
        {"revenue with a lone exponent", "impression_data", R"({"publisher_revenue":"1e"})"},
        {"revenue as an object", "impression_data", R"({"publisher_revenue":{}})"},
        {"impression not JSON", "impression_data", "not json"},
        {"impression a list", "impression_data", "[]"},
        {"unknown mediation", "mediation", "other"},
        {"unknown type", "type", "10017"},
        {"type not a number", "type", "ten"},
        {"af_id with a slash", "af_id", "a/b"},
    };
    int nonce = 0;
    for (const auto& c : cases) {
        // Each case gets its own nonce, badworth0 to badworth14, so no refusal can come from a
        // reused nonce.
        auto fields = WorthFields("badworth" + std::to_string(nonce++), R"({"publisher_revenue":"0.1"})");
        fields[c.field] = c.value;
        EXPECT_EQ(Post("api/ad_worth", fields).value("code", -1), 1003) << c.name;
    }
    EXPECT_TRUE(Stored({{"af_id", kAfId}})["ad_worth"].empty());
    EXPECT_EQ(Admin("general", json::object())["code"], 1003);
}

}  // namespace
}  // namespace gameserver::test
