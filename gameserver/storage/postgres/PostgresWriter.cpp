/*
 * Writes changes on a borrowed connection and turns a lost race into a StorageConflict. Statements
 * that must take effect go through ExpectWritten, which looks at the number of written rows;
 * expiring tokens, purging and adding slot wins run directly, because there zero rows is a normal
 * outcome or no clash is expected. Ids and versions come from the caller, so nothing is read back
 * from the inserts. The caller has to abandon the transaction on a conflict, since earlier
 * statements in it have already been carried out.
 */
#include "gameserver/storage/postgres/PostgresWriter.h"

namespace gameserver::postgres {

// In PostgreSQL a unique key violation aborts the transaction with an error. ON CONFLICT DO
// NOTHING reports zero rows instead, which lets a taken key and an outdated version surface here
// in the same way.
void PostgresWriter::ExpectWritten(const std::string& sql, const Params& params, const std::string& what) {
    if (db_.Run(sql, params).AffectedRows() == 0)
        throw StorageConflict(what);
}

// The caller chooses the user id, and the version starts at 0. ON CONFLICT names no column, so a
// clash on another unique key would end in the same StorageConflict.
void PostgresWriter::CreateAccount(const Account& account) {
    ExpectWritten(
        "INSERT INTO accounts (user_id, udid, email, password_hash, created_at, state, version) "
        "VALUES ($1, $2, $3, $4, $5, $6, 0) ON CONFLICT DO NOTHING",
        Params()
            .Add(account.userId)
            .Add(account.udid)
            .Add(account.email)
            .Add(account.passwordHash)
            .Add(account.createdAt)
            .Add(account.state),
        "account id " + std::to_string(account.userId) + " is taken");
}

// If two writers read version 4, the first one matches and moves the row to 5; the second still
// asks for 4, matches nothing and gets a StorageConflict. A missing account ends the same way. The
// argument keeps its old version, so a further update needs the new one.
void PostgresWriter::UpdateAccount(const Account& account) {
    ExpectWritten(
        "UPDATE accounts SET udid = $1, email = $2, password_hash = $3, state = $4, version = version + 1 "
        "WHERE user_id = $5 AND version = $6",
        Params()
            .Add(account.udid)
            .Add(account.email)
            .Add(account.passwordHash)
            .Add(account.state)
            .Add(account.userId)
            .Add(account.version),
        "account " + std::to_string(account.userId) + " changed since it was read");
}

void PostgresWriter::AddToken(const TokenRecord& token) {
    ExpectWritten(
        "INSERT INTO tokens (token_hash, user_id, issued_at, expires_at) VALUES ($1, $2, $3, $4) "
        "ON CONFLICT DO NOTHING",
        Params().Add(token.tokenHash).Add(token.userId).Add(token.issuedAt).Add(token.expiresAt),
        "the token is taken");
}

// Runs without ExpectWritten because a user without live tokens is no conflict; the result is then
// 0.
int PostgresWriter::ExpireTokensOfUser(std::int64_t userId, std::int64_t now) {
    Result done = db_.Run("UPDATE tokens SET expires_at = $1 WHERE user_id = $2 AND expires_at > $1",
                          Params().Add(now).Add(userId));
    return static_cast<int>(done.AffectedRows());
}

// Inserts the answer or takes over an expired entry with the same key. If the stored entry expires
// at 100, a call with now = 100 replaces it, while with now = 99 the WHERE fails, no row is
// written and the caller gets a StorageConflict.
void PostgresWriter::StoreReplay(const std::string& key, const std::string& answer, std::int64_t expiresAt,
                                 std::int64_t now) {
    ExpectWritten(
        "INSERT INTO replay_answers (replay_key, answer, expires_at) VALUES ($1, $2, $3) "
        "ON CONFLICT (replay_key) DO UPDATE SET answer = EXCLUDED.answer, expires_at = EXCLUDED.expires_at "
        "WHERE replay_answers.expires_at <= $4",
        Params().AddBytes(key).AddBytes(answer).Add(expiresAt).Add(now),
        "a copy of the request was answered first");
}

// Entries another process is purging at the same moment are skipped, not waited for.
std::int64_t PostgresWriter::PurgeReplays(std::int64_t now, std::int64_t limit) {
    // DELETE has no LIMIT in PostgreSQL, so the subquery picks and locks at most limit keys first.
    // A result below the limit does not prove that nothing is left, as locked rows were skipped.
    Result done = db_.Run(
        "DELETE FROM replay_answers WHERE replay_key IN (SELECT replay_key FROM replay_answers "
        "WHERE expires_at <= $1 LIMIT $2 FOR UPDATE SKIP LOCKED)",
        Params().Add(now).Add(limit));
    return done.AffectedRows();
}

// Guards against applying a batch twice, so it belongs in the same transaction as the batch's
// effects: a conflict here must undo them too.
void PostgresWriter::RecordAppliedBatch(std::int64_t userId, std::int64_t batchId, std::int64_t now) {
    ExpectWritten(
        "INSERT INTO applied_batches (user_id, batch_id, applied_at) VALUES ($1, $2, $3) ON CONFLICT DO "
        "NOTHING",
        Params().Add(userId).Add(batchId).Add(now),
        "slot batch " + std::to_string(batchId) + " of account " + std::to_string(userId) +
            " was applied before");
}

// Works like RecordAppliedBatch, with the grant's name in place of a batch id. The record has to
// commit together with what is granted.
void PostgresWriter::RecordOnceGrant(std::int64_t userId, const std::string& grant, std::int64_t now) {
    ExpectWritten(
        "INSERT INTO once_grants (user_id, grant_name, granted_at) VALUES ($1, $2, $3) ON CONFLICT DO "
        "NOTHING",
        Params().Add(userId).Add(grant).Add(now),
        "account " + std::to_string(userId) + " had the grant " + grant + " before");
}

// A plain insert without a conflict clause: equal wins are separate rows, and a database error
// reaches the caller as it is.
void PostgresWriter::AddSlotWin(const SlotWin& win) {
    db_.Run("INSERT INTO slot_wins (user_id, theme, amount_cents, won_at) VALUES ($1, $2, $3, $4)",
            Params().Add(win.userId).Add(win.theme).Add(win.amountCents).Add(win.wonAt));
}

// Wins another process is purging at the same moment are skipped, not waited for.
std::int64_t PostgresWriter::PurgeSlotWins(std::int64_t before, std::int64_t limit) {
    // The comparison is strict, so a win at exactly the time before is kept. Lower ids go first
    // when more than limit wins are old enough.
    Result done = db_.Run(
        "DELETE FROM slot_wins WHERE id IN (SELECT id FROM slot_wins WHERE won_at < $1 ORDER BY id LIMIT $2 "
        "FOR UPDATE SKIP LOCKED)",
        Params().Add(before).Add(limit));
    return done.AffectedRows();
}

// The message id is supplied by the caller, and the literal 0 stores the message as open.
void PostgresWriter::AddMessage(const InboxMessage& message) {
    ExpectWritten(
        "INSERT INTO messages (id, user_id, type, items, data, created_at, marked_at) "
        "VALUES ($1, $2, $3, $4, $5, $6, 0) ON CONFLICT DO NOTHING",
        Params()
            .Add(message.id)
            .Add(message.userId)
            .Add(message.type)
            .Add(message.items)
            .Add(message.data)
            .Add(message.createdAt),
        "message id " + std::to_string(message.id) + " is taken");
}

// A repeated mark is an error here: once marked_at is set, no row matches and the caller learns
// that someone else was first. An unknown id gives the same conflict. A now of 0 would leave the
// message open.
void PostgresWriter::MarkMessage(std::int64_t messageId, std::int64_t now) {
    ExpectWritten("UPDATE messages SET marked_at = $1 WHERE id = $2 AND marked_at = 0",
                  Params().Add(now).Add(messageId),
                  "message " + std::to_string(messageId) + " was marked meanwhile");
}

// A repeated login is refused with a StorageConflict instead of being stored a second time.
void PostgresWriter::AddGeneralLogin(const GeneralLogin& login) {
    ExpectWritten(
        "INSERT INTO general_logins (af_id, nonce, user_id, idfa, bundle_id, version, timezone, device_time, "
        "received_at) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9) ON CONFLICT DO NOTHING",
        Params()
            .Add(login.afId)
            .Add(login.nonce)
            .Add(login.userId)
            .Add(login.idfa)
            .Add(login.bundleId)
            .Add(login.version)
            .Add(login.timezone)
            .Add(login.deviceTime)
            .Add(login.receivedAt),
        "a general login of this af_id and nonce is stored already");
}

// The worth is written from worthMicros. A report sent twice ends in a StorageConflict, so its
// worth is not recorded again.
void PostgresWriter::AddAdWorth(const AdWorthReport& report) {
    ExpectWritten(
        "INSERT INTO ad_worth (af_id, nonce, signature, user_id, bundle_id, type, mediation, "
        "impression_data, "
        "worth_micros, device_time, received_at) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11) "
        "ON CONFLICT DO NOTHING",
        Params()
            .Add(report.afId)
            .Add(report.nonce)
            .Add(report.signature)
            .Add(report.userId)
            .Add(report.bundleId)
            .Add(report.type)
            .Add(report.mediation)
            .Add(report.impressionData)
            .Add(report.worthMicros)
            .Add(report.deviceTime)
            .Add(report.receivedAt),
        "an ad worth report of this af_id and nonce is stored already");
}

}  // namespace gameserver::postgres
