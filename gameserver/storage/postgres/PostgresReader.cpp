/*
 * Answers the storage's lookups with one SELECT each and turns the rows into records. The shared
 * column lists and the Read functions are tied by position: a column added or moved in a list
 * needs the same change in its function. FirstRow and AllRows join the two, giving nullopt or an
 * empty vector when nothing matched, while a failed statement throws from Run.
 */
#include "gameserver/storage/postgres/PostgresReader.h"

namespace gameserver::postgres {
namespace {

// The lists end in a space so that a WHERE clause can be appended directly.
constexpr const char* kAccountColumns =
    "SELECT user_id, udid, email, password_hash, created_at, state, version FROM accounts ";
constexpr const char* kMessageColumns =
    "SELECT id, user_id, type, items, data, created_at, marked_at FROM messages ";
constexpr const char* kLoginColumns =
    "SELECT id, af_id, nonce, user_id, idfa, bundle_id, version, timezone, device_time, received_at "
    "FROM general_logins ";
constexpr const char* kWorthColumns =
    "SELECT id, af_id, nonce, signature, user_id, bundle_id, type, mediation, impression_data, worth_micros, "
    "device_time, received_at FROM ad_worth ";
// Either an account (user id > 0) or an attribution id (user id 0).
constexpr const char* kOwnerFilter =
    "WHERE ($1::bigint > 0 AND user_id = $1) OR ($1::bigint <= 0 AND af_id = $2) ORDER BY id";

// Fills Account in the order of its fields, so columns, indexes and fields must all keep one
// order; several neighbours share a type, and a swap would compile.
Account ReadAccount(const Result& r, int i) {
    return Account{r.Int(i, 0), r.Text(i, 1), r.Text(i, 2), r.Text(i, 3),
                   r.Int(i, 4), r.Text(i, 5), r.Int(i, 6)};
}

InboxMessage ReadMessage(const Result& r, int i) {
    return InboxMessage{r.Int(i, 0),  r.Int(i, 1), r.Text(i, 2), r.Text(i, 3),
                        r.Text(i, 4), r.Int(i, 5), r.Int(i, 6)};
}

GeneralLogin ReadLogin(const Result& r, int i) {
    return GeneralLogin{r.Int(i, 0),  r.Text(i, 1), r.Text(i, 2), r.Int(i, 3), r.Text(i, 4),
                        r.Text(i, 5), r.Text(i, 6), r.Text(i, 7), r.Int(i, 8), r.Int(i, 9)};
}

// Assigns by field name, so just the indexes 0 to 11 have to follow kWorthColumns, not the order
// of the struct.
AdWorthReport ReadWorth(const Result& r, int i) {
    AdWorthReport report;
    report.id = r.Int(i, 0);
    report.afId = r.Text(i, 1);
    report.nonce = r.Text(i, 2);
    report.signature = r.Text(i, 3);
    report.userId = r.Int(i, 4);
    report.bundleId = r.Text(i, 5);
    report.type = static_cast<int>(r.Int(i, 6));
    report.mediation = r.Text(i, 7);
    report.impressionData = r.Text(i, 8);
    report.worthMicros = r.Int(i, 9);
    report.deviceTime = r.Int(i, 10);
    report.receivedAt = r.Int(i, 11);
    return report;
}

// Its columns are not in a shared list; they are written out in ListRecentSlotWins.
SlotWin ReadSlotWin(const Result& r, int i) {
    return SlotWin{r.Int(i, 0), r.Int(i, 1), static_cast<int>(r.Int(i, 2)), r.Int(i, 3), r.Int(i, 4)};
}

// Row is deduced from the function passed in. Rows after the first are ignored, so the query has
// to narrow the match itself.
template <typename Row>
std::optional<Row> FirstRow(const Result& rows, Row (*read)(const Result&, int)) {
    if (rows.Empty())
        return std::nullopt;
    return read(rows, 0);
}

template <typename Row>
std::vector<Row> AllRows(const Result& rows, Row (*read)(const Result&, int)) {
    std::vector<Row> out;
    out.reserve(static_cast<std::size_t>(rows.Rows()));
    for (int i = 0; i < rows.Rows(); ++i)
        out.push_back(read(rows, i));
    return out;
}

}  // namespace

std::optional<Account> PostgresReader::FindAccount(std::int64_t userId) {
    // The temporary Params lives until the end of the full expression, so the reference returned
    // by Add stays valid while Run uses it.
    return FirstRow(db_.Run(std::string(kAccountColumns) + "WHERE user_id = $1", Params().Add(userId)),
                    ReadAccount);
}

// The second condition makes a lookup with an empty email find nothing, instead of some account
// stored without one.
std::optional<Account> PostgresReader::FindAccountByEmail(const std::string& email) {
    return FirstRow(
        db_.Run(std::string(kAccountColumns) + "WHERE email = $1 AND email <> ''", Params().Add(email)),
        ReadAccount);
}

std::optional<TokenRecord> PostgresReader::FindToken(const std::string& tokenHash) {
    Result row =
        db_.Run("SELECT token_hash, user_id, issued_at, expires_at FROM tokens WHERE token_hash = $1",
                Params().Add(tokenHash));
    if (row.Empty())
        return std::nullopt;
    return TokenRecord{row.Text(0, 0), row.Int(0, 1), row.Int(0, 2), row.Int(0, 3)};
}

// An answer counts as gone from its expiry second on: with expires_at 100 it is found at 99 but
// not at 100. The key is bound as bytes, so it need not be valid text.
std::optional<std::string> PostgresReader::FindReplay(const std::string& key, std::int64_t now) {
    Result row = db_.Run("SELECT answer FROM replay_answers WHERE replay_key = $1 AND expires_at > $2",
                         Params().AddBytes(key).Add(now));
    if (row.Empty())
        return std::nullopt;
    return row.Bytes(0, 0);
}

// An aggregate without GROUP BY gives one row even for an empty table, so no Empty check is
// needed; sum is NULL there and COALESCE makes it 0. Expired answers still in the table are
// counted too.
ReplayUsage PostgresReader::MeasureReplays() {
    Result row = db_.Run("SELECT count(*), COALESCE(sum(length(answer)), 0) FROM replay_answers");
    return ReplayUsage{row.Int(0, 0), row.Int(0, 1)};
}

// A marked_at of 0 means the message is still open; the lowest id comes first.
std::vector<InboxMessage> PostgresReader::ListOpenMessages(std::int64_t userId) {
    return AllRows(db_.Run(std::string(kMessageColumns) + "WHERE user_id = $1 AND marked_at = 0 ORDER BY id",
                           Params().Add(userId)),
                   ReadMessage);
}

// The user id is part of the match, so another player's message id gives nullopt. Unlike
// ListOpenMessages, this also finds messages already marked.
std::optional<InboxMessage> PostgresReader::FindMessage(std::int64_t userId, std::int64_t messageId) {
    return FirstRow(db_.Run(std::string(kMessageColumns) + "WHERE user_id = $1 AND id = $2",
                            Params().Add(userId).Add(messageId)),
                    ReadMessage);
}

std::optional<GeneralLogin> PostgresReader::FindGeneralLogin(const std::string& afId,
                                                             const std::string& nonce) {
    return FirstRow(db_.Run(std::string(kLoginColumns) + "WHERE af_id = $1 AND nonce = $2",
                            Params().Add(afId).Add(nonce)),
                    ReadLogin);
}

// Skips logins without an account: with ids 5 (user 7), 6 (user 9) and 8 (user 0) the answer is 9.
// Zero means that no login named an account.
std::int64_t PostgresReader::LatestGeneralUser(const std::string& afId) {
    Result row = db_.Run(
        "SELECT user_id FROM general_logins WHERE af_id = $1 AND user_id > 0 ORDER BY id DESC LIMIT 1",
        Params().Add(afId));
    return row.Empty() ? 0 : row.Int(0, 0);
}

std::optional<AdWorthReport> PostgresReader::FindAdWorth(const std::string& afId, const std::string& nonce) {
    return FirstRow(db_.Run(std::string(kWorthColumns) + "WHERE af_id = $1 AND nonce = $2",
                            Params().Add(afId).Add(nonce)),
                    ReadWorth);
}

// A positive userId decides alone and afId is ignored: (12, "x") lists the logins of user 12. With
// (0, "x") the rows of "x" are listed, including those that carry a user id.
std::vector<GeneralLogin> PostgresReader::ListGeneralLogins(std::int64_t userId, const std::string& afId) {
    return AllRows(db_.Run(std::string(kLoginColumns) + kOwnerFilter, Params().Add(userId).Add(afId)),
                   ReadLogin);
}

std::vector<AdWorthReport> PostgresReader::ListAdWorth(std::int64_t userId, const std::string& afId) {
    return AllRows(db_.Run(std::string(kWorthColumns) + kOwnerFilter, Params().Add(userId).Add(afId)),
                   ReadWorth);
}

// A win at exactly `since` is included. Order is by id, newest id first, so the limit drops the
// lowest ids; PostgreSQL rejects a negative limit, which surfaces as an Error.
std::vector<SlotWin> PostgresReader::ListRecentSlotWins(std::int64_t exceptUserId, std::int64_t since,
                                                        int limit) {
    return AllRows(db_.Run("SELECT id, user_id, theme, amount_cents, won_at FROM slot_wins "
                           "WHERE won_at >= $1 AND user_id <> $2 ORDER BY id DESC LIMIT $3",
                           Params().Add(since).Add(exceptUserId).Add(limit)),
                   ReadSlotWin);
}

// Only the presence of a row matters, so the query selects a constant.
bool PostgresReader::HasOnceGrant(std::int64_t userId, const std::string& grant) {
    return !db_.Run("SELECT 1 FROM once_grants WHERE user_id = $1 AND grant_name = $2",
                    Params().Add(userId).Add(grant))
                .Empty();
}

}  // namespace gameserver::postgres
