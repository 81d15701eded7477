/*
 * Exercises one database connection directly: values sent as parameters, results read by row and
 * column, and failures reported as Error. Each test gets its own database and an open connection
 * to it, and creates the tables it needs. The password tests add a temporary login role and open
 * further connections under it, while the first connection stays in charge of creating and
 * dropping that role.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "base/Crypto.h"
#include "gameserver/storage/postgres/Connection.h"
#include "gameserver/storage/postgres/Error.h"
#include "support/TestPostgres.h"

namespace gameserver::postgres {
namespace {

class PostgresConnection : public ::testing::Test {
protected:
    testsupport::TestDatabase database_;
    Connection connection_{database_.Info()};
};

TEST_F(PostgresConnection, TextsTravelAsBoundValuesNeverAsSql) {
    // Quotes, a comment mark, a backslash, a placeholder and non-ASCII letters: text that would
    // break the statement if it were pasted in. Reading it back unchanged also shows that the
    // table survived.
    const std::string hostile = "'); DROP TABLE notes; -- \\ \" $1 ünï";
    connection_.Execute("CREATE TABLE notes (body TEXT NOT NULL)");
    connection_.Run("INSERT INTO notes (body) VALUES ($1)", Params().Add(hostile));
    Result rows = connection_.Run("SELECT body FROM notes");
    ASSERT_EQ(rows.Rows(), 1);
    EXPECT_EQ(rows.Text(0, 0), hostile);
}

TEST_F(PostgresConnection, BytesWithZerosComeBackWhole) {
    // The length is given because construction from a plain literal would stop at the zero byte
    // and keep only "a".
    std::string bytes("a\0b\xff\x01", 5);
    Result row = connection_.Run("SELECT $1::bytea", Params().AddBytes(bytes));
    EXPECT_EQ(row.Bytes(0, 0), bytes);
}

TEST_F(PostgresConnection, NumbersAndFlagsKeepTheirValues) {
    // The largest 64-bit value would be altered by any detour through a double, which cannot hold
    // it exactly.
    const std::int64_t big = std::numeric_limits<std::int64_t>::max();
    Result row = connection_.Run("SELECT $1::bigint, $2::bigint, $3::double precision, $4::boolean",
                                 Params().Add(big).Add(std::int64_t{-42}).Add(0.1).Add(true));
    EXPECT_EQ(row.Int(0, 0), big);
    EXPECT_EQ(row.Int(0, 1), -42);
    EXPECT_DOUBLE_EQ(row.Double(0, 2), 0.1);
    EXPECT_TRUE(row.Bool(0, 3));
}

TEST_F(PostgresConnection, NullReadsAsNullAndEmpty) {
    Result row = connection_.Run("SELECT NULL::text");
    EXPECT_TRUE(row.IsNull(0, 0));
    // Text alone cannot tell NULL from an empty string; IsNull has to be asked.
    EXPECT_EQ(row.Text(0, 0), "");
}

TEST_F(PostgresConnection, ReadingPastTheRowsThrows) {
    Result none = connection_.Run("SELECT 1 WHERE false");
    EXPECT_TRUE(none.Empty());
    EXPECT_THROW(none.Text(0, 0), Error);
}

TEST_F(PostgresConnection, AffectedRowsCountTheWrittenRows) {
    connection_.Execute("CREATE TABLE counts (n INT)");
    EXPECT_EQ(connection_.Run("INSERT INTO counts SELECT generate_series(1, 3)").AffectedRows(), 3);
    // The rows hold 1, 2 and 3, and only 2 and 3 are above 1, so two are updated.
    EXPECT_EQ(connection_.Run("UPDATE counts SET n = 0 WHERE n > $1", Params().Add(1)).AffectedRows(), 2);
}

TEST_F(PostgresConnection, AUniqueKeyTakenTwiceIsToldApart) {
    connection_.Execute("CREATE TABLE grants (id BIGINT PRIMARY KEY)");
    connection_.Run("INSERT INTO grants VALUES ($1)", Params().Add(7));
    try {
        connection_.Run("INSERT INTO grants VALUES ($1)", Params().Add(7));
        FAIL() << "a second grant under one key was accepted";
    } catch (const Error& taken) {
        EXPECT_TRUE(taken.IsUniqueViolation());
        // A caller can treat a taken key as a conflict without mistaking it for a lost connection.
        EXPECT_FALSE(taken.IsConnectionFault());
        // The primary message only: the detail line would quote the key's value.
        EXPECT_EQ(std::string(taken.what()).find("(id)=(7)"), std::string::npos) << taken.what();
    }
    EXPECT_EQ(connection_.Run("SELECT count(*) FROM grants").Int(0, 0), 1);  // still usable
}

TEST_F(PostgresConnection, ABadStatementSaysWhichOneFailed) {
    try {
        connection_.Run("SELECT no_such_column FROM pg_class");
        FAIL() << "a bad statement ran";
    } catch (const Error& bad) {
        EXPECT_NE(std::string(bad.what()).find("SELECT no_such_column"), std::string::npos) << bad.what();
        // The SQLSTATE for an undefined column.
        EXPECT_EQ(bad.SqlState(), "42703");
    }
}

TEST_F(PostgresConnection, QuotedIdentifiersCannotEscapeTheirQuotes) {
    // A quote inside the name is doubled, so a"b becomes "a""b" and remains one identifier.
    EXPECT_EQ(connection_.QuoteIdentifier("a\"b"), "\"a\"\"b\"");
}

// Password logins go over TCP to 127.0.0.1, where the cluster asks for one.
class PostgresPassword : public PostgresConnection {
protected:
    void SetUp() override {
        // The leading letter is fixed and the rest random, so that parallel runs on one cluster do
        // not pick the same role.
        role_ = "r" + base::crypto::RandomAlphanumeric(10);
        password_ = base::crypto::RandomAlphanumeric(24);
        // Generated letters and digits; a role's password cannot be a parameter.
        connection_.Execute("CREATE ROLE " + connection_.QuoteIdentifier(role_) + " LOGIN PASSWORD '" +
                            password_ + "'");
    }
    // Roles belong to the whole cluster and not to one database, so dropping the test database
    // would not remove this one.
    void TearDown() override { connection_.Execute("DROP ROLE " + connection_.QuoteIdentifier(role_)); }

    // Same server and database, but over TCP and as the test role; the password is a parameter so
    // that a wrong one can be tried.
    ConnectInfo OverTcp(const std::string& password) const {
        ConnectInfo info = database_.Info();
        info.host = "127.0.0.1";
        info.user = role_;
        info.password = password;
        return info;
    }

    std::string role_;
    std::string password_;
};

TEST_F(PostgresPassword, TheRightPasswordLogsIn) {
    Connection byPassword(OverTcp(password_));
    EXPECT_EQ(byPassword.Run("SELECT current_user").Text(0, 0), role_);
}

TEST_F(PostgresPassword, AWrongPasswordIsRefusedWithoutQuotingIt) {
    const std::string wrong = "Wrong" + base::crypto::RandomAlphanumeric(20);
    try {
        Connection refused(OverTcp(wrong));
        FAIL() << "a wrong password was accepted";
    } catch (const Error& refusal) {
        std::string message = refusal.what();
        // The message must still say who tried to connect and where, so that a refused login can
        // be diagnosed without the password.
        EXPECT_NE(message.find("connecting to " + role_ + "@127.0.0.1"), std::string::npos) << message;
        EXPECT_EQ(message.find(wrong), std::string::npos) << message;
        EXPECT_TRUE(refusal.IsConnectionFault());
    }
}

}  // namespace
}  // namespace gameserver::postgres
