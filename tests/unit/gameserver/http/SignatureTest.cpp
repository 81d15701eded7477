/*
 * Pins down how requests are signed and how their parameters are parsed. The signed text is the
 * login token, then the key=value pairs sorted by key and joined with &, then the secret; its
 * SHA-1 in lower-case hex is the signature. The Verify cases sign one example and alter one thing
 * afterwards. The parser tests cover the query, form and JSON inputs that yield such parameters,
 * and the malformed ones that must be refused.
 */
#include <gtest/gtest.h>

#include "base/Crypto.h"
#include "gameserver/http/RequestParser.h"
#include "gameserver/http/Signature.h"

namespace gameserver {
namespace {

// Listed out of key order, so that the expected texts show the sorting.
const RequestParams kExample = {{"udid", "u"}, {"bundle_id", "b"}, {"version", "22"}, {"timestamp", "t"}};

TEST(Signature, SignTextSortsPairsAndAppendsTheSecret) {
    // The secret follows the last value with no separator, hence "version=22KEY".
    EXPECT_EQ(Signature::BuildSignText(kExample, "", "KEY"), "bundle_id=b&timestamp=t&udid=u&version=22KEY");
}

TEST(Signature, LoginTokenStandsInFront) {
    EXPECT_EQ(Signature::BuildSignText(kExample, "TOKEN", "KEY"),
              "TOKENbundle_id=b&timestamp=t&udid=u&version=22KEY");
}

TEST(Signature, UnderscoreSortsBeforeLetters) {
    RequestParams params = {{"slots_info", "x"}, {"slots_id", "3"}, {"seed", "1"}, {"step_info", "y"}};
    // The first differing byte decides: 'e' < 'l' < 't' puts seed before slots and step, and 'd' <
    // 'n' puts slots_id before slots_info. An empty token and secret add nothing at either end.
    EXPECT_EQ(Signature::BuildSignText(params, "", ""), "seed=1&slots_id=3&slots_info=x&step_info=y");
}

TEST(Signature, DigestIsSha1OfUtf8InLowerHex) {
    RequestParams params = {{"name", "J\xC3\xA3o"}};  // "João" in UTF-8
    // The hash runs over the raw UTF-8 bytes, without percent-encoding. SHA-1 gives 20 bytes, so
    // 40 hex digits.
    std::string expected = base::crypto::Sha1Hex("name=J\xC3\xA3oK");
    EXPECT_EQ(Signature::Compute(params, "", "K"), expected);
    EXPECT_EQ(expected.size(), 40u);
    EXPECT_EQ(expected.find_first_not_of("0123456789abcdef"), std::string::npos);
}

// One alteration of a signed request. An empty changedParam leaves the parameters as signed;
// verifyToken is the token given to Verify, while signing uses "TOKEN" in each case.
struct VerifyCase {
    const char* name;
    std::string changedParam;
    std::string changedValue;
    std::string verifyToken;
    bool accepted;
};

class SignatureVerify : public ::testing::TestWithParam<VerifyCase> {};

TEST_P(SignatureVerify, AcceptsOnlyTheExactSignedForm) {
    const auto& c = GetParam();
    RequestParams params = kExample;
    // Signed before the change below, so the signature still belongs to the unaltered example. The
    // "good" case passes only if Verify leaves the "signature" entry itself out of the text it
    // rebuilds.
    params["signature"] = Signature::Compute(kExample, "TOKEN", "KEY");
    if (!c.changedParam.empty())
        params[c.changedParam] = c.changedValue;
    EXPECT_EQ(Signature::Verify(params, c.verifyToken, "KEY"), c.accepted);
}

INSTANTIATE_TEST_SUITE_P(Cases, SignatureVerify,
                         ::testing::Values(VerifyCase{"good", "", "", "TOKEN", true},
                                           VerifyCase{"tampered_value", "version", "23", "TOKEN", false},
                                           VerifyCase{"added_param", "slots_info", "[]", "TOKEN", false},
                                           VerifyCase{"without_token_prefix", "", "", "", false},
                                           VerifyCase{"other_token", "", "", "TOKEM", false},
                                           VerifyCase{"upper_case_digest", "signature", "ABC", "TOKEN",
                                                      false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(RequestParser, QueryKeepsPlusAndDecodesPercent) {
    std::string error;
    auto params = RequestParser::FromQuery("udid=a+b&name=x%20y&signature=s", error);
    ASSERT_TRUE(params) << error;
    // A plus stays a plus, unlike in form encoding, where it stands for a space; only %20 becomes
    // one here.
    EXPECT_EQ(params->at("udid"), "a+b");
    EXPECT_EQ(params->at("name"), "x y");
}

TEST(RequestParser, RefusesMalformedInput) {
    std::string error;
    // The query cases are non-hex digits, an escape cut short after one digit or none, and a
    // repeated key. A JSON body must be a complete object whose values are strings, so the number
    // 1 is refused and "1" accepted.
    EXPECT_FALSE(RequestParser::FromQuery("a=%zz", error));
    EXPECT_FALSE(RequestParser::FromQuery("a=%4", error));
    EXPECT_FALSE(RequestParser::FromQuery("a=%", error));
    EXPECT_FALSE(RequestParser::FromQuery("a=1&a=2", error));
    EXPECT_FALSE(RequestParser::FromJsonBody("{\"a\":1}", error));
    EXPECT_FALSE(RequestParser::FromJsonBody("[\"a\"]", error));
    EXPECT_FALSE(RequestParser::FromJsonBody("{\"a\":", error));
    EXPECT_TRUE(RequestParser::FromJsonBody("{\"a\":\"1\"}", error));
}

TEST(RequestParser, DecodedTextMustBeUtf8) {
    std::string error;
    auto accented = RequestParser::FromQuery("name=J%C3%A3o", error);
    ASSERT_TRUE(accented) << error;
    EXPECT_EQ(accented->at("name"), "J\xC3\xA3o");

    // A3 is a continuation byte with no lead byte before it. The error names the parameter when
    // its value is bad, but not when the name itself cannot be shown as text.
    EXPECT_FALSE(RequestParser::FromQuery("timezone=%A3", error));
    EXPECT_EQ(error, "parameter is not valid UTF-8: timezone");
    EXPECT_FALSE(RequestParser::FromQuery("time%FFzone=UTC", error));
    EXPECT_EQ(error, "a parameter name is not valid UTF-8");
    // E2 82 is the start of a three-byte sequence whose last byte is missing.
    EXPECT_FALSE(RequestParser::FromFormBody("note=%E2%82", error));
    EXPECT_FALSE(RequestParser::FromJsonBody("{\"a\":\"\xA3\"}", error));
    // A low surrogate on its own has no UTF-8 form, even though the escape is written in plain
    // ASCII.
    EXPECT_FALSE(RequestParser::FromJsonBody(R"({"a":"\udc00"})", error));
}

}  // namespace
}  // namespace gameserver
