/*
 * Turns the account, token, replay, grant, message and report changes of one write into single SQL
 * statements on a borrowed connection. Where a call has an expectation, ExpectChanged runs
 * straight after the statement and throws if no row was touched; the expiring and purging calls
 * return the row count instead, since zero is a normal result for them. Nothing here begins,
 * commits or rolls back, so undoing earlier statements after a throw is left to the caller's
 * transaction.
 */
#include "gameserver/storage/SqliteWriter.h"

namespace gameserver {

using base::sqlite::Statement;

// Looks at the connection's count for the latest change, so it must follow Run directly, with no
// other changing statement on db_ in between.
void SqliteWriter::ExpectChanged(const std::string& what) const {
    if (db_.Changes() == 0)
        throw StorageConflict(what);
}

void SqliteWriter::CreateAccount(const Account& account) {
    // ON CONFLICT DO NOTHING names no column, so a clash on a unique key ends as zero changed rows
    // instead of an SQLite error, and ExpectChanged can turn it into a StorageConflict. The
    // version is a literal 0, whatever account.version holds.
    Statement st(db_,
                 "INSERT INTO accounts (user_id, udid, email, password_hash, created_at, state, version) "
                 "VALUES (?, ?, ?, ?, ?, ?, 0) ON CONFLICT DO NOTHING");
    st.Bind(1, account.userId).Bind(2, account.udid).Bind(3, account.email).Bind(4, account.passwordHash);
    st.Bind(5, account.createdAt).Bind(6, account.state);
    st.Run();
    ExpectChanged("account id " + std::to_string(account.userId) + " is taken");
}

// The version check and the increment are one statement, which is what catches lost updates. If
// two requests both read version 4, the first update stores 5 and the second finds no row with
// version 4 and throws. The caller's struct keeps its old version, so a second update from the
// same struct would conflict too.
void SqliteWriter::UpdateAccount(const Account& account) {
    Statement st(
        db_,
        "UPDATE accounts SET udid = ?, email = ?, password_hash = ?, state = ?, version = version + 1 "
        "WHERE user_id = ? AND version = ?");
    st.Bind(1, account.udid).Bind(2, account.email).Bind(3, account.passwordHash).Bind(4, account.state);
    st.Bind(5, account.userId).Bind(6, account.version);
    st.Run();
    ExpectChanged("account " + std::to_string(account.userId) + " changed since it was read");
}

void SqliteWriter::AddToken(const TokenRecord& token) {
    Statement st(db_,
                 "INSERT INTO tokens (token_hash, user_id, issued_at, expires_at) VALUES (?, ?, ?, ?) "
                 "ON CONFLICT DO NOTHING");
    st.Bind(1, token.tokenHash).Bind(2, token.userId).Bind(3, token.issuedAt).Bind(4, token.expiresAt);
    st.Run();
    ExpectChanged("the token is taken");
}

int SqliteWriter::ExpireTokensOfUser(std::int64_t userId, std::int64_t now) {
    // Tokens are cut short, not deleted. The last condition leaves tokens that have already ended
    // with their earlier time and keeps them out of the count: at now = 100, expiries of 90, 100
    // and 150 become 90, 100 and 100, and the result is 1.
    Statement st(db_, "UPDATE tokens SET expires_at = ? WHERE user_id = ? AND expires_at > ?");
    st.Bind(1, now).Bind(2, userId).Bind(3, now);
    st.Run();
    return db_.Changes();
}

void SqliteWriter::StoreReplay(const std::string& key, const std::string& answer, std::int64_t expiresAt,
                               std::int64_t now) {
    // The WHERE on the upsert lets only an expired entry be overwritten. An entry expiring at 500
    // is replaced when now is 500, but at 499 it stays, no row changes and the call throws.
    Statement st(db_,
                 "INSERT INTO replay_answers (replay_key, answer, expires_at) VALUES (?1, ?2, ?3) "
                 "ON CONFLICT (replay_key) DO UPDATE SET answer = excluded.answer, "
                 "expires_at = excluded.expires_at WHERE replay_answers.expires_at <= ?4");
    // Key and answer are raw bytes. SQLite never treats a blob and a text as equal, so a lookup by
    // key has to bind a blob as well.
    st.BindBlob(1, key).BindBlob(2, answer).Bind(3, expiresAt).Bind(4, now);
    st.Run();
    ExpectChanged("a copy of the request was answered first");
}

std::int64_t SqliteWriter::PurgeReplays(std::int64_t now, std::int64_t limit) {
    // The subselect carries the limit because plain SQLite accepts LIMIT on DELETE only when built
    // with that option. Without an ORDER BY, which expired entries go first is left open; a
    // negative limit means no bound.
    Statement st(db_,
                 "DELETE FROM replay_answers WHERE id IN "
                 "(SELECT id FROM replay_answers WHERE expires_at <= ? LIMIT ?)");
    st.Bind(1, now).Bind(2, limit);
    st.Run();
    return db_.Changes();
}

// A repeated batch throws here, and the rollback takes with it whatever else the same write had
// changed.
void SqliteWriter::RecordAppliedBatch(std::int64_t userId, std::int64_t batchId, std::int64_t now) {
    Statement st(db_,
                 "INSERT INTO applied_batches (user_id, batch_id, applied_at) VALUES (?, ?, ?) "
                 "ON CONFLICT DO NOTHING");
    st.Bind(1, userId).Bind(2, batchId).Bind(3, now);
    st.Run();
    ExpectChanged("slot batch " + std::to_string(batchId) + " of account " + std::to_string(userId) +
                  " was applied before");
}

void SqliteWriter::RecordOnceGrant(std::int64_t userId, const std::string& grant, std::int64_t now) {
    Statement st(db_,
                 "INSERT INTO once_grants (user_id, grant_name, granted_at) VALUES (?, ?, ?) "
                 "ON CONFLICT DO NOTHING");
    st.Bind(1, userId).Bind(2, grant).Bind(3, now);
    st.Run();
    ExpectChanged("account " + std::to_string(userId) + " had the grant " + grant + " before");
}

void SqliteWriter::AddSlotWin(const SlotWin& win) {
    // A win has no expectation to check, so nothing follows Run. The id is left to the table and
    // win.id is ignored.
    Statement st(db_, "INSERT INTO slot_wins (user_id, theme, amount_cents, won_at) VALUES (?, ?, ?, ?)");
    st.Bind(1, win.userId).Bind(2, std::int64_t{win.theme}).Bind(3, win.amountCents).Bind(4, win.wonAt);
    st.Run();
}

std::int64_t SqliteWriter::PurgeSlotWins(std::int64_t before, std::int64_t limit) {
    Statement st(
        db_,
        "DELETE FROM slot_wins WHERE id IN (SELECT id FROM slot_wins WHERE won_at < ? ORDER BY id LIMIT ?)");
    st.Bind(1, before).Bind(2, limit);
    st.Run();
    return db_.Changes();
}

void SqliteWriter::AddMessage(const InboxMessage& message) {
    // marked_at is a literal 0, the open state that MarkMessage looks for; message.markedAt is not
    // used.
    Statement st(db_,
                 "INSERT INTO messages (id, user_id, type, items, data, created_at, marked_at) "
                 "VALUES (?, ?, ?, ?, ?, ?, 0) ON CONFLICT DO NOTHING");
    st.Bind(1, message.id).Bind(2, message.userId).Bind(3, message.type).Bind(4, message.items);
    st.Bind(5, message.data).Bind(6, message.createdAt);
    st.Run();
    ExpectChanged("message id " + std::to_string(message.id) + " is taken");
}

void SqliteWriter::MarkMessage(std::int64_t messageId, std::int64_t now) {
    // Zero stands for open, so `now` must not be 0, or the message would stay open and could be
    // marked again.
    Statement st(db_, "UPDATE messages SET marked_at = ? WHERE id = ? AND marked_at = 0");
    st.Bind(1, now).Bind(2, messageId);
    st.Run();
    ExpectChanged("message " + std::to_string(messageId) + " was marked meanwhile");
}

void SqliteWriter::AddGeneralLogin(const GeneralLogin& login) {
    Statement st(db_,
                 "INSERT INTO general_logins (af_id, nonce, user_id, idfa, bundle_id, version, "
                 "timezone, device_time, received_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) "
                 "ON CONFLICT DO NOTHING");
    st.Bind(1, login.afId).Bind(2, login.nonce).Bind(3, login.userId).Bind(4, login.idfa);
    st.Bind(5, login.bundleId).Bind(6, login.version).Bind(7, login.timezone);
    st.Bind(8, login.deviceTime).Bind(9, login.receivedAt);
    st.Run();
    ExpectChanged("a general login of this af_id and nonce is stored already");
}

void SqliteWriter::AddAdWorth(const AdWorthReport& report) {
    // The signature is stored but is not part of the conflict: another report under the same af_id
    // and nonce is turned down even when its signature differs.
    Statement st(db_,
                 "INSERT INTO ad_worth (af_id, nonce, signature, user_id, bundle_id, type, "
                 "mediation, impression_data, worth_micros, device_time, received_at) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING");
    st.Bind(1, report.afId).Bind(2, report.nonce).Bind(3, report.signature).Bind(4, report.userId);
    st.Bind(5, report.bundleId).Bind(6, std::int64_t{report.type}).Bind(7, report.mediation);
    st.Bind(8, report.impressionData).Bind(9, report.worthMicros).Bind(10, report.deviceTime);
    st.Bind(11, report.receivedAt);
    st.Run();
    ExpectChanged("an ad worth report of this af_id and nonce is stored already");
}

}  // namespace gameserver
