/*
 * Answers storage queries with SQL run on the connection it is given. Each method binds its
 * arguments, steps through the rows and copies them into plain structs, so a result outlives its
 * statement. A missing row is an ordinary outcome, told as an empty optional, an empty list, zero
 * or false according to the method. SqliteStorage::Read runs its work inside one transaction, so
 * lookups made through the same reader there see one snapshot.
 */
#include "gameserver/storage/SqliteReader.h"

namespace gameserver {
namespace {

using base::sqlite::Statement;

// The row helpers below fetch columns by position, so a column added or moved in these lists must
// change there too; here version is column 6.
constexpr const char* kAccountColumns =
    "SELECT user_id, udid, email, password_hash, created_at, state, version FROM accounts";
constexpr const char* kMessageColumns =
    "SELECT id, user_id, type, items, data, created_at, marked_at FROM messages";
constexpr const char* kLoginColumns =
    "SELECT id, af_id, nonce, user_id, idfa, bundle_id, version, timezone, device_time, received_at "
    "FROM general_logins";
constexpr const char* kWorthColumns =
    "SELECT id, af_id, nonce, signature, user_id, bundle_id, type, mediation, impression_data, "
    "worth_micros, device_time, received_at FROM ad_worth";
// Either an account (user id > 0) or an attribution id (user id 0).
constexpr const char* kOwnerFilter =
    " WHERE (?1 > 0 AND user_id = ?1) OR (?1 <= 0 AND af_id = ?2) ORDER BY id";

// Makes the step itself, unlike the other row helpers, which expect a statement already standing
// on a row.
std::optional<Account> ReadAccount(Statement& st) {
    if (!st.Step())
        return std::nullopt;
    return Account{st.Int(0), st.Text(1), st.Text(2), st.Text(3), st.Int(4), st.Text(5), st.Int(6)};
}

InboxMessage ReadMessage(Statement& st) {
    return InboxMessage{st.Int(0), st.Int(1), st.Text(2), st.Text(3), st.Text(4), st.Int(5), st.Int(6)};
}

GeneralLogin ReadLogin(Statement& st) {
    return GeneralLogin{st.Int(0),  st.Text(1), st.Text(2), st.Int(3), st.Text(4),
                        st.Text(5), st.Text(6), st.Text(7), st.Int(8), st.Int(9)};
}

AdWorthReport ReadWorth(Statement& st) {
    AdWorthReport report;
    report.id = st.Int(0);
    report.afId = st.Text(1);
    report.nonce = st.Text(2);
    report.signature = st.Text(3);
    report.userId = st.Int(4);
    report.bundleId = st.Text(5);
    report.type = static_cast<int>(st.Int(6));
    report.mediation = st.Text(7);
    report.impressionData = st.Text(8);
    // Whole millionths: the schema upgrade turns a stored worth of 0.0125 dollars into 12500.
    report.worthMicros = st.Int(9);
    report.deviceTime = st.Int(10);
    report.receivedAt = st.Int(11);
    return report;
}

}  // namespace

std::optional<Account> SqliteReader::FindAccount(std::int64_t userId) {
    Statement st(db_, std::string(kAccountColumns) + " WHERE user_id = ?");
    st.Bind(1, userId);
    return ReadAccount(st);
}

std::optional<Account> SqliteReader::FindAccountByEmail(const std::string& email) {
    // Accounts without an email store an empty string, so the second condition keeps an empty
    // argument from matching one of them.
    Statement st(db_, std::string(kAccountColumns) + " WHERE email = ? AND email <> ''");
    st.Bind(1, email);
    return ReadAccount(st);
}

std::optional<TokenRecord> SqliteReader::FindToken(const std::string& tokenHash) {
    Statement st(db_, "SELECT token_hash, user_id, issued_at, expires_at FROM tokens WHERE token_hash = ?");
    st.Bind(1, tokenHash);
    if (!st.Step())
        return std::nullopt;
    return TokenRecord{st.Text(0), st.Int(1), st.Int(2), st.Int(3)};
}

// An entry expiring at 1000 is still found at 999 and no longer at 1000, even while its row
// remains in the table.
std::optional<std::string> SqliteReader::FindReplay(const std::string& key, std::int64_t now) {
    Statement st(db_, "SELECT answer FROM replay_answers WHERE replay_key = ? AND expires_at > ?");
    // The key column holds raw bytes, and SQLite never finds a text value equal to a blob, hence
    // BindBlob.
    st.BindBlob(1, key).Bind(2, now);
    if (!st.Step())
        return std::nullopt;
    return st.Blob(0);
}

ReplayUsage SqliteReader::MeasureReplays() {
    // An aggregate without GROUP BY gives exactly one row even on an empty table, where SUM is
    // null and COALESCE makes it 0. Expired answers still in the table count too.
    Statement st(db_, "SELECT COUNT(*), COALESCE(SUM(LENGTH(answer)), 0) FROM replay_answers");
    st.Step();
    return ReplayUsage{st.Int(0), st.Int(1)};
}

std::vector<InboxMessage> SqliteReader::ListOpenMessages(std::int64_t userId) {
    Statement st(db_, std::string(kMessageColumns) + " WHERE user_id = ? AND marked_at = 0 ORDER BY id");
    st.Bind(1, userId);
    std::vector<InboxMessage> out;
    while (st.Step())
        out.push_back(ReadMessage(st));
    return out;
}

std::optional<InboxMessage> SqliteReader::FindMessage(std::int64_t userId, std::int64_t messageId) {
    // Matching the user as well as the id hides another player's message; marked messages are
    // found too, unlike in ListOpenMessages.
    Statement st(db_, std::string(kMessageColumns) + " WHERE user_id = ? AND id = ?");
    st.Bind(1, userId).Bind(2, messageId);
    if (!st.Step())
        return std::nullopt;
    return ReadMessage(st);
}

std::optional<GeneralLogin> SqliteReader::FindGeneralLogin(const std::string& afId,
                                                           const std::string& nonce) {
    Statement st(db_, std::string(kLoginColumns) + " WHERE af_id = ? AND nonce = ?");
    st.Bind(1, afId).Bind(2, nonce);
    if (!st.Step())
        return std::nullopt;
    return ReadLogin(st);
}

// Rows with user id 0 are passed over: if rows 1, 2 and 3 hold users 7, 9 and 0, the answer is 9.
// Zero means no row names a user.
std::int64_t SqliteReader::LatestGeneralUser(const std::string& afId) {
    Statement st(db_,
                 "SELECT user_id FROM general_logins WHERE af_id = ? AND user_id > 0 "
                 "ORDER BY id DESC LIMIT 1");
    st.Bind(1, afId);
    return st.Step() ? st.Int(0) : 0;
}

std::optional<AdWorthReport> SqliteReader::FindAdWorth(const std::string& afId, const std::string& nonce) {
    Statement st(db_, std::string(kWorthColumns) + " WHERE af_id = ? AND nonce = ?");
    st.Bind(1, afId).Bind(2, nonce);
    if (!st.Step())
        return std::nullopt;
    return ReadWorth(st);
}

std::vector<GeneralLogin> SqliteReader::ListGeneralLogins(std::int64_t userId, const std::string& afId) {
    // Numbered parameters let one bound user id serve all three places in the filter: 7 selects by
    // user and ignores afId, 0 selects by afId whatever user the rows carry.
    Statement st(db_, std::string(kLoginColumns) + kOwnerFilter);
    st.Bind(1, userId).Bind(2, afId);
    std::vector<GeneralLogin> out;
    while (st.Step())
        out.push_back(ReadLogin(st));
    return out;
}

std::vector<AdWorthReport> SqliteReader::ListAdWorth(std::int64_t userId, const std::string& afId) {
    Statement st(db_, std::string(kWorthColumns) + kOwnerFilter);
    st.Bind(1, userId).Bind(2, afId);
    std::vector<AdWorthReport> out;
    while (st.Step())
        out.push_back(ReadWorth(st));
    return out;
}

// The since bound is inclusive, and the limit keeps the highest ids, listed in descending order.
std::vector<SlotWin> SqliteReader::ListRecentSlotWins(std::int64_t exceptUserId, std::int64_t since,
                                                      int limit) {
    Statement st(db_,
                 "SELECT id, user_id, theme, amount_cents, won_at FROM slot_wins "
                 "WHERE won_at >= ? AND user_id <> ? ORDER BY id DESC LIMIT ?");
    st.Bind(1, since).Bind(2, exceptUserId).Bind(3, std::int64_t{limit});
    std::vector<SlotWin> out;
    while (st.Step())
        out.push_back(SlotWin{st.Int(0), st.Int(1), static_cast<int>(st.Int(2)), st.Int(3), st.Int(4)});
    return out;
}

bool SqliteReader::HasOnceGrant(std::int64_t userId, const std::string& grant) {
    Statement st(db_, "SELECT 1 FROM once_grants WHERE user_id = ? AND grant_name = ?");
    st.Bind(1, userId).Bind(2, grant);
    return st.Step();
}

}  // namespace gameserver
