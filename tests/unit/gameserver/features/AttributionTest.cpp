/*
 * Reports device ids and organic verdicts to a server and checks what is refused, what is stored
 * and what the next login answers. A report changes only the stored attribution facts; the
 * player's own is_organic follows at the next login, which the tests make with AutoLogin. Report
 * and AutoLogin both move the clock by one second and share the token, so times can be compared
 * from one request to the next. The last test checks the matching economy settings without a
 * server.
 */
#include <fstream>
#include <optional>
#include <utility>

#include "gameserver/economy/Economy.h"
#include "unit/gameserver/ServerFixture.h"

namespace gameserver::test {
namespace {

// First in the economy's list below, and therefore also the source a login gives when the reported
// one is not on the list.
constexpr const char* kOrganicSource = "Organic Search";

// A server whose economy counts two media sources as organic, with one fresh guest.
class AttributionReports : public ServerFixture {
protected:
    // Gives the server an economy file of its own. The folder is created first because an ofstream
    // does not create directories, and the stream is a temporary so that the file is complete on
    // return.
    void Customize(ServerOptions& options) override {
        std::ifstream in(Economy::DefaultPath());
        json economy = json::parse(in);
        // Replaces whatever list the seeded file has, so the verdict cases do not depend on it.
        economy["organic_media_sources"] = {kOrganicSource, "second_source"};
        std::filesystem::create_directories(dataDir_);
        options.economyFile = dataDir_ / "economy.json";
        std::ofstream(options.economyFile) << economy.dump();
    }

    void SetUp() override {
        ServerFixture::SetUp();
        auto login = Guest();
        userId_ = login["user_id"].get<std::int64_t>();
        token_ = login["authorization"].get<std::string>();
    }

    // Each report a second after the last request, so none is a byte-identical repeat.
    json Report(const std::string& path, std::map<std::string, std::string> params) {
        Advance(1);
        return Call(path, std::move(params), token_);
    }

    // Logs in again, the step at which a reported verdict takes effect, and returns the answer's
    // data.
    json AutoLogin() {
        Advance(1);
        auto envelope =
            Call("user/auto_login", {{"timezone", "Asia/Jakarta"}, {"language", "en_US"}}, token_);
        EXPECT_EQ(envelope.value("code", -1), 0) << envelope.dump();
        // Takes over a new token if the answer has one and otherwise keeps the current one, so
        // later reports go out with the latest token.
        token_ = envelope["data"].value("authorization", token_);
        return envelope["data"];
    }

    // Reads the player's stored state again on each call, so the tests see what was saved and not
    // what a response claimed.
    json Facts() { return PlayerState(userId_)["attribution"]; }

    std::int64_t userId_ = 0;
    std::string token_;
};

struct BadReport {
    const char* name;
    const char* path;
    std::map<std::string, std::string> params;
};

TEST_F(AttributionReports, MalformedReportsAreRefusedAndChangeNothing) {
    // Used as an idfa of 65 letters. The letters themselves are allowed, so the length is what
    // gets it refused; an id of 36 characters is accepted further down.
    const std::string tooLong(65, 'a');
    const BadReport cases[] = {
        {"idfa missing", "support/idfa_appsflyer_id", {{"appsflyer_id", "1700000000000-123"}}},
        {"appsflyer id missing", "support/idfa_appsflyer_id", {{"idfa", "ab-12"}}},
        {"idfa empty", "support/idfa_appsflyer_id", {{"idfa", ""}, {"appsflyer_id", "1"}}},
        {"idfa with a quote", "support/idfa_appsflyer_id", {{"idfa", "ab'1"}, {"appsflyer_id", "1"}}},
        {"idfa too long", "support/idfa_appsflyer_id", {{"idfa", tooLong}, {"appsflyer_id", "1"}}},
        {"appsflyer id with a slash", "support/idfa_appsflyer_id", {{"idfa", "ab"}, {"appsflyer_id", "1/2"}}},
        {"verdict missing", "support/set_user_organic", {{"organic_media_source", ""}}},
        {"verdict 2", "support/set_user_organic", {{"is_organic", "2"}}},
        {"verdict -1", "support/set_user_organic", {{"is_organic", "-1"}}},
        {"verdict as a word", "support/set_user_organic", {{"is_organic", "true"}}},
        {"source with markup",
         "support/set_user_organic",
         {{"is_organic", "1"}, {"organic_media_source", "<b>"}}},
        {"source too long",
         "support/set_user_organic",
         {{"is_organic", "1"}, {"organic_media_source", std::string(101, 'x')}}},
    };
    // Taken once before the loop and compared once after it, so a change made by any of the
    // refused reports shows up.
    const json before = Facts();
    for (const auto& c : cases) {
        auto envelope = Report(c.path, c.params);
        // value() yields -1 when the answer has no code, which fails the check with the case's
        // name instead of throwing.
        EXPECT_EQ(envelope.value("code", -1), 1003) << c.name;
    }
    EXPECT_EQ(Facts(), before);
}

TEST_F(AttributionReports, ReportsNeedTheLoginToken) {
    for (const char* path : {"support/idfa_appsflyer_id", "support/set_user_organic"}) {
        Advance(1);
        // Called without a token. The parameters hold valid fields for both paths, so 1100 comes
        // from the missing login and not from a malformed report.
        auto envelope = Call(path, {{"idfa", "a"}, {"appsflyer_id", "b"}, {"is_organic", "1"}});
        EXPECT_EQ(envelope.value("code", -1), 1100) << path;
    }
}

TEST_F(AttributionReports, IdsAreStoredOnceAndALaterChangeReplacesThem) {
    const std::map<std::string, std::string> ids = {{"idfa", "3f2b8c1e-0d4a-4e57-9a61-2b7c9d0e1f23"},
                                                    {"appsflyer_id", "1766400000000-1234567890123456789"}};
    EXPECT_EQ(Report("support/idfa_appsflyer_id", ids)["code"], 0);
    // Read after the report, because Report moves the clock first; this is the time at which the
    // request was handled.
    const std::int64_t firstTime = Now();
    EXPECT_EQ(Facts()["idfa"], ids.at("idfa"));
    EXPECT_EQ(Facts()["appsflyer_id"], ids.at("appsflyer_id"));
    EXPECT_EQ(Facts()["ids_reported_at"], firstTime);

    // The same facts again (a new request) change nothing, not even the time.
    EXPECT_EQ(Report("support/idfa_appsflyer_id", ids)["code"], 0);
    // The repeat came a second later, so an unchanged time shows that equal facts are not written
    // again.
    EXPECT_EQ(Facts()["ids_reported_at"], firstTime);

    auto changed = ids;
    // One id of the pair changes. The other must keep its value, and the shared time must move to
    // the new report.
    changed["idfa"] = "00000000-0000-0000-0000-000000000001";
    EXPECT_EQ(Report("support/idfa_appsflyer_id", changed)["code"], 0);
    EXPECT_EQ(Facts()["idfa"], changed.at("idfa"));
    EXPECT_EQ(Facts()["appsflyer_id"], ids.at("appsflyer_id"));
    EXPECT_EQ(Facts()["ids_reported_at"], Now());
}

TEST_F(AttributionReports, OrganicReportIsIdempotentAndALaterVerdictReplacesIt) {
    const std::map<std::string, std::string> report = {{"is_organic", "0"},
                                                       {"organic_media_source", "paid_network_int"}};
    EXPECT_EQ(Report("support/set_user_organic", report)["code"], 0);
    const std::int64_t firstTime = Now();
    EXPECT_EQ(Report("support/set_user_organic", report)["code"], 0);
    // Sent as the text "0" and stored as a number.
    EXPECT_EQ(Facts()["reported_organic"], 0);
    EXPECT_EQ(Facts()["media_source"], "paid_network_int");
    EXPECT_EQ(Facts()["organic_reported_at"], firstTime);

    // The report differs in both fields. Its empty source is a value like any other and has to
    // replace the stored name, not leave it in place.
    EXPECT_EQ(Report("support/set_user_organic", {{"is_organic", "1"}, {"organic_media_source", ""}})["code"],
              0);
    EXPECT_EQ(Facts()["reported_organic"], 1);
    EXPECT_EQ(Facts()["media_source"], "");
    EXPECT_EQ(Facts()["organic_reported_at"], Now());
}

TEST_F(AttributionReports, TheVerdictChangesOnlyAtTheNextLogin) {
    EXPECT_EQ(
        Report("support/set_user_organic", {{"is_organic", "0"}, {"organic_media_source", "x"}})["code"], 0);
    // -1 stands for no verdict yet. The report is already stored, but the player's own field must
    // not move before the login.
    EXPECT_EQ(PlayerState(userId_)["is_organic"], -1);
    EXPECT_EQ(AutoLogin()["is_organic"], 0);
    // The login has to save the verdict as well as answer with it.
    EXPECT_EQ(PlayerState(userId_)["is_organic"], 0);
}

// A report, or none, and what the next login must answer.
struct VerdictCase {
    const char* name;
    std::optional<std::pair<std::string, std::string>> report;  // is_organic, organic_media_source
    int expectedVerdict;
    std::string expectedOrganicSource;
};

// Uses WithParamInterface because AttributionReports already brings in the test base class;
// TestWithParam would bring in a second one.
class AttributionVerdict : public AttributionReports, public ::testing::WithParamInterface<VerdictCase> {};

TEST_P(AttributionVerdict, NextLoginFollowsTheReportAndTheOrganicSources) {
    const VerdictCase& c = GetParam();
    if (c.report) {
        auto envelope = Report("support/set_user_organic",
                               {{"is_organic", c.report->first}, {"organic_media_source", c.report->second}});
        EXPECT_EQ(envelope.value("code", -1), 0);
    }
    auto login = AutoLogin();
    EXPECT_EQ(login["is_organic"], c.expectedVerdict);
    EXPECT_EQ(login["organic_media_source"], c.expectedOrganicSource);
}

// A source on the organic list overrides the verdict: "0" with "second_source" gives 1. A login
// names the reported source if it is on the list and otherwise the first one, even for a paid
// source. The comparison is by exact text, so "organic search" in lower case does not match and
// the verdict stays 0. The names become test names, so they hold letters only.
INSTANTIATE_TEST_SUITE_P(
    Reports, AttributionVerdict,
    ::testing::Values(
        VerdictCase{"NothingReportedGivesTheDefault", std::nullopt, -1, kOrganicSource},
        VerdictCase{"OrganicWithoutSource", std::make_pair("1", ""), 1, kOrganicSource},
        VerdictCase{"NonOrganicWithPaidSource", std::make_pair("0", "paid_network_int"), 0, kOrganicSource},
        VerdictCase{"OrganicWithPaidSource", std::make_pair("1", "paid_network_int"), 1, kOrganicSource},
        VerdictCase{"NonOrganicButOrganicSource", std::make_pair("0", kOrganicSource), 1, kOrganicSource},
        VerdictCase{"NonOrganicButSecondOrganicSource", std::make_pair("0", "second_source"), 1,
                    "second_source"},
        VerdictCase{"SourcesCompareExactly", std::make_pair("0", "organic search"), 0, kOrganicSource}),
    [](const ::testing::TestParamInfo<VerdictCase>& param) { return std::string(param.param.name); });

TEST(AttributionEconomy, OrganicSourcesMustBeNamesAndTheDefaultAVerdict) {
    std::ifstream in(Economy::DefaultPath());
    const json base = json::parse(in);
    const std::pair<const char*, json> cases[] = {
        {"organic_media_sources", json::array({""})},
        {"organic_media_sources", json::array({"bad;name"})},
        {"organic_media_sources", "not a list"},
        {"is_organic", 2},
    };
    for (const auto& [key, value] : cases) {
        // Each case sets one key on a fresh copy of the valid file, so the refusal belongs to that
        // key.
        json economy = base;
        economy[key] = value;
        EXPECT_THROW(Economy::FromJson(economy), std::runtime_error) << key << " = " << value.dump();
    }
    json fine = base;
    // The counterpart to "bad;name": spaces, underscores, hyphens, dots and digits are accepted in
    // a name.
    fine["organic_media_sources"] = {"a source", "b_source-2.0"};
    EXPECT_EQ(Economy::FromJson(fine).organicMediaSources.size(), 2u);
}

}  // namespace
}  // namespace gameserver::test
