#include "gameserver/storage/SqliteStorage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "gameserver/storage/SqliteReader.h"
#include "gameserver/storage/SqliteSchema.h"
#include "gameserver/storage/SqliteWriter.h"

namespace gameserver {
namespace {

using base::sqlite::Database;
using base::sqlite::Statement;

// SQLite gives the WAL and shared-memory files the permissions of the
// database file, so an owner-only database file keeps all three owner-only.
std::string CreateOwnerOnly(const std::filesystem::path& path) {
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        throw std::runtime_error("cannot open " + path.string() + ": " + std::strerror(errno));
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0 && ((info.st_mode & 077) == 0 || ::fchmod(fd, 0600) == 0);
    ::close(fd);
    if (!ok)
        throw std::runtime_error("cannot make " + path.string() + " owner-only");
    return path.string();
}

void RunSql(Database& db, const char* sql) {
    Statement(db, sql).Run();
}

// Ends the read transaction, whichever way the read went.
void EndRead(Database& db) {
    try {
        RunSql(db, "COMMIT");
    } catch (...) {
        // A read changes nothing, so nothing is lost; the connection is reset for the next use.
        try {
            RunSql(db, "ROLLBACK");
        } catch (...) {
        }
    }
}

const char* SequenceName(IdSequence sequence) {
    return sequence == IdSequence::Accounts ? "accounts" : "messages";
}

}  // namespace

SqliteStorage::SqliteStorage(const std::filesystem::path& path, SqliteSync sync,
                             std::int64_t walFramesBeforeRestart)
    : path_(CreateOwnerOnly(path)),
      walFramesBeforeRestart_(walFramesBeforeRestart),
      writer_(path_),
      checkpointer_(path_) {
    writer_.Execute("PRAGMA journal_mode = WAL");
    const char* synchronous =
        sync == SqliteSync::Full ? "PRAGMA synchronous = FULL" : "PRAGMA synchronous = NORMAL";
    writer_.Execute(synchronous);
    // The checkpointer's syncs are the ones that make checkpointed pages durable.
    checkpointer_.Execute(synchronous);
    writer_.Execute("PRAGMA wal_autocheckpoint = 0");
    writer_.Execute("PRAGMA foreign_keys = ON");
    SqliteSchema::Prepare(writer_);
    checkpointThread_ = std::thread([this] { CheckpointLoop(); });
}

SqliteStorage::~SqliteStorage() {
    {
        std::lock_guard<std::mutex> lock(checkpointMutex_);
        stopping_ = true;
    }
    checkpointWanted_.notify_one();
    checkpointThread_.join();
}

void SqliteStorage::CheckpointLoop() {
    std::unique_lock<std::mutex> lock(checkpointMutex_);
    for (;;) {
        checkpointWanted_.wait(
            lock, [this] { return stopping_ || writesSinceCheckpoint_ >= kWritesPerCheckpoint; });
        if (stopping_)
            return;
        writesSinceCheckpoint_ = 0;
        lock.unlock();
        try {
            // PASSIVE copies what no reader still needs and waits for nobody.
            if (Checkpoint("PASSIVE") > walFramesBeforeRestart_) {
                // Holding the writer's mutex, the writes of this process wait
                // on it and go on the moment it is free, instead of sleeping
                // in SQLite's busy handler behind the checkpoint.
                std::lock_guard<std::mutex> writes(writeMutex_);
                Checkpoint("RESTART");
            }
        } catch (const base::sqlite::Error&) {
            // Nothing is lost: the pages stay in the WAL for the next checkpoint.
        }
        lock.lock();
    }
}

std::int64_t SqliteStorage::Checkpoint(const char* mode) {
    Statement st(checkpointer_, std::string("PRAGMA wal_checkpoint(") + mode + ")");
    // One row: whether it was kept from finishing, the WAL's frames, the frames copied.
    return st.Step() ? st.Int(1) : 0;
}

SqliteStorage::Connection SqliteStorage::TakeReader() {
    {
        std::lock_guard<std::mutex> lock(poolMutex_);
        if (!idleReaders_.empty()) {
            Connection reader = std::move(idleReaders_.back());
            idleReaders_.pop_back();
            return reader;
        }
    }
    auto reader = std::make_unique<Database>(path_);
    // A reader connection never writes, whatever the statement.
    reader->Execute("PRAGMA query_only = ON");
    return reader;
}

void SqliteStorage::ReturnReader(Connection reader) {
    std::lock_guard<std::mutex> lock(poolMutex_);
    idleReaders_.push_back(std::move(reader));
}

void SqliteStorage::Read(const std::function<void(StorageReader&)>& work) {
    Connection reader = TakeReader();
    RunSql(*reader, "BEGIN");
    try {
        SqliteReader snapshot(*reader);
        work(snapshot);
    } catch (...) {
        EndRead(*reader);
        ReturnReader(std::move(reader));
        throw;
    }
    EndRead(*reader);
    ReturnReader(std::move(reader));
}

void SqliteStorage::InWriteTransaction(const std::function<void()>& work) {
    RunSql(writer_, "BEGIN IMMEDIATE");
    try {
        work();
        RunSql(writer_, "COMMIT");
    } catch (...) {
        try {
            RunSql(writer_, "ROLLBACK");
        } catch (...) {
            // The original fault is the one worth reporting.
        }
        throw;
    }
}

void SqliteStorage::Write(const std::function<void(StorageWriter&)>& work) {
    {
        std::lock_guard<std::mutex> lock(writeMutex_);
        SqliteWriter writer(writer_);
        InWriteTransaction([&] { work(writer); });
    }
    std::lock_guard<std::mutex> lock(checkpointMutex_);
    if (++writesSinceCheckpoint_ >= kWritesPerCheckpoint)
        checkpointWanted_.notify_one();
}

std::int64_t SqliteStorage::NextId(IdSequence sequence) {
    std::lock_guard<std::mutex> lock(writeMutex_);
    std::int64_t id = 0;
    InWriteTransaction([&] {
        Statement st(writer_,
                     "UPDATE id_sequences SET next_id = next_id + 1 WHERE name = ? RETURNING next_id - 1");
        st.Bind(1, std::string(SequenceName(sequence)));
        if (!st.Step())
            throw std::runtime_error(std::string("the id sequence of ") + SequenceName(sequence) +
                                     " is missing");
        id = st.Int(0);
        st.Run();
    });
    return id;
}

}  // namespace gameserver
