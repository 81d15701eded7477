/*
 * Carries out storage operations as SQL on one borrowed connection and turns the rows back into
 * records. Lookups append a WHERE clause to a shared column list, and a reader function picks the
 * values by position, so a list and its reader must change together. Account lookups meet in
 * OneAccount, which locks the row; the other lookups read without a lock. Nothing here begins or
 * commits a transaction, so the owner of the connection decides how long those locks last.
 */
#include "gameserver/storage/postgres/PostgresTx.h"

namespace gameserver::postgres {
namespace {

// The column lists end in a space because a WHERE clause is appended directly. Reordering the
// columns here shifts the indexes that ReadAccount uses.
constexpr const char* kAccountColumns =
    "SELECT user_id, udid, email, password_hash, created_at, state FROM accounts ";
constexpr const char* kMessageColumns =
    "SELECT id, user_id, type, items, data, created_at, marked_at FROM messages ";
constexpr const char* kLoginColumns =
    "SELECT id, af_id, nonce, user_id, idfa, bundle_id, version, timezone, device_time, received_at "
    "FROM general_logins ";
constexpr const char* kWorthColumns =
    "SELECT id, af_id, nonce, signature, user_id, bundle_id, type, mediation, impression_data, worth, "
    "device_time, received_at FROM ad_worth ";
// Either an account (user id > 0) or an attribution id (user id 0).
constexpr const char* kOwnerFilter =
    "WHERE ($1::bigint > 0 AND user_id = $1) OR ($1::bigint <= 0 AND af_id = $2) ORDER BY id";

// Index i is the row, the second number the position in kAccountColumns. The version column is not
// selected, since updates in this class rely on the row lock and not on a version check.
Account ReadAccount(const Result& r, int i) {
    return Account{r.Int(i, 0), r.Text(i, 1), r.Text(i, 2), r.Text(i, 3), r.Int(i, 4), r.Text(i, 5)};
}

// Follows kMessageColumns; the last value is marked_at, where 0 means the message is still open.
InboxMessage ReadMessage(const Result& r, int i) {
    return InboxMessage{r.Int(i, 0),  r.Int(i, 1), r.Text(i, 2), r.Text(i, 3),
                        r.Text(i, 4), r.Int(i, 5), r.Int(i, 6)};
}

// Follows kLoginColumns, with the row id first and received_at last, at index 9.
GeneralLogin ReadLogin(const Result& r, int i) {
    return GeneralLogin{r.Int(i, 0),  r.Text(i, 1), r.Text(i, 2), r.Int(i, 3), r.Text(i, 4),
                        r.Text(i, 5), r.Text(i, 6), r.Text(i, 7), r.Int(i, 8), r.Int(i, 9)};
}

// Follows kWorthColumns. Int returns 64 bits, so the type column is narrowed explicitly: braces
// would refuse an implicit narrowing.
AdWorthReport ReadWorth(const Result& r, int i) {
    return AdWorthReport{r.Int(i, 0),  r.Text(i, 1),   r.Text(i, 2), r.Text(i, 3),
                         r.Int(i, 4),  r.Text(i, 5),   static_cast<int>(r.Int(i, 6)),
                         r.Text(i, 7), r.Text(i, 8),   r.Double(i, 9),
                         r.Int(i, 10), r.Int(i, 11)};
}

// Turns a whole result into records through one of the Read functions above, keeping the order of
// the query. A result without rows gives an empty vector.
template <typename Row>
std::vector<Row> AllRows(const Result& rows, Row (*read)(const Result&, int)) {
    std::vector<Row> out;
    out.reserve(static_cast<std::size_t>(rows.Rows()));
    for (int i = 0; i < rows.Rows(); ++i)
        out.push_back(read(rows, i));
    return out;
}

}  // namespace

// The where text becomes part of the SQL itself, so it must be fixed text with placeholders, and
// values belong in params. FOR UPDATE keeps the row locked until the transaction ends; when no row
// matches, nothing is locked and a concurrent insert is not held back.
std::optional<Account> PostgresTx::OneAccount(const std::string& where, const Params& params) {
    Result rows = db_.Run(kAccountColumns + where + " FOR UPDATE", params);
    if (rows.Empty())
        return std::nullopt;
    return ReadAccount(rows, 0);
}

std::optional<Account> PostgresTx::FindAccount(std::int64_t userId) {
    return OneAccount("WHERE user_id = $1", Params().Add(userId));
}

// Takes the same row lock as FindAccount, so a lookup by email also queues behind another
// transaction that holds this account.
std::optional<Account> PostgresTx::FindAccountByEmail(const std::string& email) {
    return OneAccount("WHERE email = $1 AND email <> ''", Params().Add(email));
}

// The database assigns the user id and RETURNING hands it back; account.userId is not written, so
// the caller has to take the id from the return value.
std::int64_t PostgresTx::CreateAccount(const Account& account) {
    Result id = db_.Run(
        "INSERT INTO accounts (udid, email, password_hash, created_at, state) VALUES ($1, $2, $3, $4, $5) "
        "RETURNING user_id",
        Params().Add(account.udid).Add(account.email).Add(account.passwordHash).Add(account.createdAt).Add(
            account.state));
    return id.Int(0, 0);
}

// Does not compare versions: the caller should hold the row lock from FindAccount or
// FindAccountByEmail, or it may overwrite a newer state. Raising the version makes a later write
// that checks an older version find no match. The creation time is left as it was.
void PostgresTx::UpdateAccount(const Account& account) {
    db_.Run(
        "UPDATE accounts SET udid = $1, email = $2, password_hash = $3, state = $4, version = version + 1 "
        "WHERE user_id = $5",
        Params().Add(account.udid).Add(account.email).Add(account.passwordHash).Add(account.state).Add(
            account.userId));
}

void PostgresTx::AddToken(const TokenRecord& token) {
    db_.Run("INSERT INTO tokens (token_hash, user_id, issued_at, expires_at) VALUES ($1, $2, $3, $4)",
            Params().Add(token.tokenHash).Add(token.userId).Add(token.issuedAt).Add(token.expiresAt));
}

// Returns an expired token too, so the caller has to compare expiresAt with the current time.
std::optional<TokenRecord> PostgresTx::FindToken(const std::string& tokenHash) {
    Result row = db_.Run("SELECT token_hash, user_id, issued_at, expires_at FROM tokens WHERE token_hash = $1",
                         Params().Add(tokenHash));
    if (row.Empty())
        return std::nullopt;
    return TokenRecord{row.Text(0, 0), row.Int(0, 1), row.Int(0, 2), row.Int(0, 3)};
}

// Ends the user's live tokens by moving their expiry to now and returns how many were changed.
// With now = 100 and expiries 90, 100 and 150, just the last one changes and the result is 1; the
// others keep their earlier times.
int PostgresTx::ExpireTokensOfUser(std::int64_t userId, std::int64_t now) {
    Result done = db_.Run("UPDATE tokens SET expires_at = $1 WHERE user_id = $2 AND expires_at > $1",
                          Params().Add(now).Add(userId));
    return static_cast<int>(done.AffectedRows());
}

// An answer counts as gone from the very second of its expiry: with expires_at = 100 it is found
// at 99 but not at 100. PurgeReplays uses the opposite comparison, so it does not delete an answer
// that can still be found.
std::optional<std::string> PostgresTx::FindReplay(const std::string& key, std::int64_t now) {
    Result row = db_.Run("SELECT answer FROM replay_answers WHERE replay_key = $1 AND expires_at > $2",
                         Params().Add(key).Add(now));
    if (row.Empty())
        return std::nullopt;
    // The answer was stored with AddBytes, so it has to be decoded as bytea and not read as text.
    return row.Bytes(0, 0);
}

// A plain insert: when a copy of the request stored its answer first, the
// unique key refuses this one and the storage runs the request again, which
// then finds that answer instead of acting twice.
void PostgresTx::StoreReplay(const std::string& key, const std::string& answer, std::int64_t expiresAt) {
    db_.Run("INSERT INTO replay_answers (replay_key, answer, expires_at) VALUES ($1, $2, $3)",
            Params().Add(key).AddBytes(answer).Add(expiresAt));
}

// Deleting a row also frees its key: the plain insert in StoreReplay is refused while a row with
// that key exists, expired or not.
void PostgresTx::PurgeReplays(std::int64_t now) {
    db_.Run("DELETE FROM replay_answers WHERE expires_at <= $1", Params().Add(now));
}

// The id comes from the database, and the message starts open because marked_at is written as a
// literal 0. The id and mark time in the argument are ignored.
std::int64_t PostgresTx::AddMessage(const InboxMessage& message) {
    Result id = db_.Run(
        "INSERT INTO messages (user_id, type, items, data, created_at, marked_at) "
        "VALUES ($1, $2, $3, $4, $5, 0) RETURNING id",
        Params().Add(message.userId).Add(message.type).Add(message.items).Add(message.data).Add(
            message.createdAt));
    return id.Int(0, 0);
}

std::vector<InboxMessage> PostgresTx::ListOpenMessages(std::int64_t userId) {
    return AllRows(db_.Run(std::string(kMessageColumns) + "WHERE user_id = $1 AND marked_at = 0 ORDER BY id",
                           Params().Add(userId)),
                   ReadMessage);
}

// Needs both ids to match, so a message of another user reads as not found. Marked messages are
// returned as well, unlike in ListOpenMessages.
std::optional<InboxMessage> PostgresTx::FindMessage(std::int64_t userId, std::int64_t messageId) {
    Result row = db_.Run(std::string(kMessageColumns) + "WHERE user_id = $1 AND id = $2",
                         Params().Add(userId).Add(messageId));
    if (row.Empty())
        return std::nullopt;
    return ReadMessage(row, 0);
}

// The condition on marked_at keeps the first mark: a message marked at 500 stays at 500 when
// marked again at 900. A now of 0 would leave the message open.
void PostgresTx::MarkMessage(std::int64_t messageId, std::int64_t now) {
    db_.Run("UPDATE messages SET marked_at = $1 WHERE id = $2 AND marked_at = 0", Params().Add(now).Add(messageId));
}

// The attribution id and the nonce together identify one login, which lets a caller recognise a
// repeated request before adding it again.
std::optional<GeneralLogin> PostgresTx::FindGeneralLogin(const std::string& afId, const std::string& nonce) {
    Result row = db_.Run(std::string(kLoginColumns) + "WHERE af_id = $1 AND nonce = $2",
                         Params().Add(afId).Add(nonce));
    if (row.Empty())
        return std::nullopt;
    return ReadLogin(row, 0);
}

std::int64_t PostgresTx::AddGeneralLogin(const GeneralLogin& login) {
    Result id = db_.Run(
        "INSERT INTO general_logins (af_id, nonce, user_id, idfa, bundle_id, version, timezone, device_time, "
        "received_at) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9) RETURNING id",
        Params()
            .Add(login.afId)
            .Add(login.nonce)
            .Add(login.userId)
            .Add(login.idfa)
            .Add(login.bundleId)
            .Add(login.version)
            .Add(login.timezone)
            .Add(login.deviceTime)
            .Add(login.receivedAt));
    return id.Int(0, 0);
}

// Newest means the highest row id, not the latest received_at. If the rows 1, 2 and 3 carry the
// users 7, 9 and 0, the answer is 9, because logins without an account are skipped. Returns 0 when
// no login has a user.
std::int64_t PostgresTx::LatestGeneralUser(const std::string& afId) {
    Result row = db_.Run(
        "SELECT user_id FROM general_logins WHERE af_id = $1 AND user_id > 0 ORDER BY id DESC LIMIT 1",
        Params().Add(afId));
    return row.Empty() ? 0 : row.Int(0, 0);
}

std::optional<AdWorthReport> PostgresTx::FindAdWorth(const std::string& afId, const std::string& nonce) {
    Result row = db_.Run(std::string(kWorthColumns) + "WHERE af_id = $1 AND nonce = $2",
                         Params().Add(afId).Add(nonce));
    if (row.Empty())
        return std::nullopt;
    return ReadWorth(row, 0);
}

// Returns the id given by the database; an id in the report is not used.
std::int64_t PostgresTx::AddAdWorth(const AdWorthReport& report) {
    Result id = db_.Run(
        "INSERT INTO ad_worth (af_id, nonce, signature, user_id, bundle_id, type, mediation, impression_data, "
        "worth, device_time, received_at) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11) RETURNING id",
        Params()
            .Add(report.afId)
            .Add(report.nonce)
            .Add(report.signature)
            .Add(report.userId)
            .Add(report.bundleId)
            .Add(report.type)
            .Add(report.mediation)
            .Add(report.impressionData)
            .Add(report.worth)
            .Add(report.deviceTime)
            .Add(report.receivedAt));
    return id.Int(0, 0);
}

// A positive userId selects by account and ignores afId; with 0 or less, afId decides. For
// example, user 42 with some afId lists the rows of user 42, even those stored under other
// attribution ids.
std::vector<GeneralLogin> PostgresTx::ListGeneralLogins(std::int64_t userId, const std::string& afId) {
    return AllRows(db_.Run(std::string(kLoginColumns) + kOwnerFilter, Params().Add(userId).Add(afId)), ReadLogin);
}

std::vector<AdWorthReport> PostgresTx::ListAdWorth(std::int64_t userId, const std::string& afId) {
    return AllRows(db_.Run(std::string(kWorthColumns) + kOwnerFilter, Params().Add(userId).Add(afId)), ReadWorth);
}

}  // namespace gameserver::postgres
