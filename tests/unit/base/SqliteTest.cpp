/*
 * Checks the database wrapper from both sides: values and errors against an in-memory database,
 * and opening, damage and persistence against real files. The fixture gives each of its tests a
 * new database with the same two tables, so no rows carry over. The file tests work in a temporary
 * folder and rely on scopes and temporaries to close one connection before the next step.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "base/Sqlite.h"
#include "support/TempDir.h"

namespace {

using base::sqlite::Database;
using base::sqlite::Error;
using base::sqlite::Statement;
using testsupport::TempDir;

class SqliteWrapper : public ::testing::Test {
protected:
    void SetUp() override {
        db_.Execute(
            "CREATE TABLE items (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, amount REAL, data BLOB);"
            "CREATE TABLE empty (x INTEGER);");
    }

    std::int64_t Insert(const std::string& name, double amount, const std::string& data) {
        // The placeholders are numbered from 1, while the result columns read in the tests are
        // numbered from 0.
        Statement insert(db_, "INSERT INTO items (name, amount, data) VALUES (?, ?, ?)");
        insert.Bind(1, name).Bind(2, amount).BindBlob(3, data).Run();
        return db_.LastInsertId();
    }

    // Opened by its initializer, so the connection is ready when SetUp creates the tables.
    Database db_{":memory:"};
};

TEST_F(SqliteWrapper, BoundValuesComeBackByteForByte) {
    const std::string name = "'); DROP TABLE items; --";
    // The length is given because the first byte is NUL: built from the pointer alone, the string
    // would be empty.
    const std::string data("\0\x01\xff quote ' \"", 12);
    std::int64_t id = Insert(name, 2.5, data);

    Statement read(db_, "SELECT id, name, amount, data FROM items WHERE id = ?");
    read.Bind(1, id);
    ASSERT_TRUE(read.Step());
    EXPECT_EQ(read.Int(0), id);
    EXPECT_EQ(read.Text(1), name) << "a bound text is never SQL";
    EXPECT_EQ(read.Double(2), 2.5);
    EXPECT_EQ(read.Blob(3), data);
    // The id is the primary key, so one row at most can match and the second step finds the end.
    EXPECT_FALSE(read.Step());
}

TEST_F(SqliteWrapper, AStatementIsResetWhenItsUseEnds) {
    Insert("a", 1, "");
    Insert("b", 2, "");
    {
        Statement all(db_, "SELECT name FROM items ORDER BY id");
        ASSERT_TRUE(all.Step());  // left after the first of two rows
        EXPECT_EQ(all.Text(0), "a");
    }
    Statement again(db_, "SELECT name FROM items ORDER BY id");
    ASSERT_TRUE(again.Step());
    EXPECT_EQ(again.Text(0), "a") << "the next use starts from the first row";

    Statement update(db_, "UPDATE items SET amount = amount + 1");
    // Without a WHERE clause the update touches both rows, which is the count Changes must report.
    update.Run();
    EXPECT_EQ(db_.Changes(), 2);
}

TEST_F(SqliteWrapper, NullAndMissingValuesReadAsEmpty) {
    // Gives name an explicit NULL and leaves out amount and data, so both ways of getting a NULL
    // are covered.
    db_.Execute("INSERT INTO items (name) VALUES (NULL)");
    Statement read(db_, "SELECT name, amount, data FROM items");
    ASSERT_TRUE(read.Step());
    EXPECT_EQ(read.Text(0), "");
    EXPECT_EQ(read.Double(1), 0.0);
    EXPECT_EQ(read.Blob(2), "");
}

TEST_F(SqliteWrapper, FaultsThrowWithWhatWasBeingDone) {
    struct Case {
        const char* name;
        std::function<void(Database&)> run;
    };
    const Case cases[] = {
        {"unknown table", [](Database& db) { Statement(db, "SELECT * FROM nowhere").Step(); }},
        {"broken SQL", [](Database& db) { db.Execute("SELEC 1"); }},
        {"constraint",
         [](Database& db) {
             // The first 'x' is accepted; binding the same text again breaks the UNIQUE rule, so
             // this fault comes from running a statement, not from its SQL.
             db.Execute("CREATE TABLE unique_names (name TEXT UNIQUE)");
             db.Execute("INSERT INTO unique_names VALUES ('x')");
             Statement(db, "INSERT INTO unique_names VALUES (?)").Bind(1, std::string("x")).Run();
         }},
    };
    for (const Case& c : cases) {
        try {
            c.run(db_);
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const Error& error) {
            EXPECT_FALSE(error.Reason().empty()) << c.name;
            EXPECT_NE(std::string(error.what()).find(error.Reason()), std::string::npos) << c.name;
            EXPECT_FALSE(error.IsDamage()) << c.name;
        }
    }
}

TEST(SqliteFile, OtherBytesAreDamageAtTheFirstStatement) {
    TempDir dir;
    auto file = dir.Path() / "not-a-database";
    // The temporary stream is flushed and closed at the end of this statement, before the database
    // opens the file.
    std::ofstream(file, std::ios::binary) << std::string(3000, 'Z');
    // Stands outside the try block because opening must succeed: SQLite reads the header only when
    // a statement needs it.
    Database db(file.string());
    try {
        Statement(db, "PRAGMA quick_check").Step();
        ADD_FAILURE() << "a file of other bytes was read as a database";
    } catch (const Error& error) {
        EXPECT_TRUE(error.IsDamage()) << error.what();
    }
}

TEST(SqliteFile, AFileThatCannotBeOpenedThrowsAtOnce) {
    TempDir dir;
    EXPECT_THROW(Database((dir.Path() / "no" / "folder" / "x.db").string()), Error);

    auto target = dir.Path() / "real.db";
    auto link = dir.Path() / "link.db";
    // The temporary connection creates the real file and closes again before the link is made.
    Database(target.string()).Execute("CREATE TABLE t (x INTEGER)");
    std::filesystem::create_symlink(target, link);
    EXPECT_THROW(Database(link.string(), base::sqlite::OpenOptions{.refuseSymlink = true}), Error);
    // The same link opens with default options, so the refusal above comes from the option alone.
    EXPECT_NO_THROW(Database(link.string()));
}

TEST(SqliteFile, ValuesSurviveReopening) {
    TempDir dir;
    auto file = (dir.Path() / "kept.db").string();
    {
        // This scope closes the first connection, so the value read below has to come from the
        // file.
        Database db(file);
        db.Execute("CREATE TABLE t (x INTEGER)");
        Statement(db, "INSERT INTO t VALUES (?)").Bind(1, std::int64_t{42}).Run();
    }
    Database db(file);
    Statement read(db, "SELECT x FROM t");
    ASSERT_TRUE(read.Step());
    EXPECT_EQ(read.Int(0), 42);
}

}  // namespace
