#pragma once

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/Sqlite.h"
#include "gameserver/storage/Storage.h"

namespace gameserver {

// How far a committed write survives.
//  - Normal (synchronous=NORMAL in WAL mode): a commit is in the write-ahead
//    log in the operating system's cache when Write returns, so it survives a
//    kill of the server process at any moment. A power loss or a crash of the
//    operating system may lose the last commits (the database stays intact).
//  - Full (synchronous=FULL): every commit waits for the disk, and survives a
//    power loss too, at the price of one sync per write.
enum class SqliteSync { Normal, Full };

// Storage in one SQLite file in WAL mode. One writer connection, held for
// the short Write only (behind a mutex, SQLite allows one writer); reads run
// on reader connections of their own, one per thread that reads at a time,
// kept in a pool, each read on its own snapshot, never waiting for the writer;
// the WAL is copied back into the database on a third connection, on a
// thread of its own.
// The file, and the WAL and shared-memory files SQLite makes beside it with
// the same permissions, are created owner-only (0600).
class SqliteStorage : public Storage {
public:
    // Opens (or creates) the database file and brings its tables up to date.
    // Throws base::sqlite::Error or std::runtime_error with a plain message.
    // `walFramesBeforeRestart`: how large the WAL may grow, in pages, before
    // the checkpointer empties it (CheckpointLoop).
    explicit SqliteStorage(const std::filesystem::path& path, SqliteSync sync = SqliteSync::Normal,
                           std::int64_t walFramesBeforeRestart = kDefaultWalFramesBeforeRestart);

    static constexpr std::int64_t kDefaultWalFramesBeforeRestart = 16384;  // 64 MB of 4 KB pages
    ~SqliteStorage() override;

    void Read(const std::function<void(StorageReader&)>& work) override;
    void Write(const std::function<void(StorageWriter&)>& work) override;
    std::int64_t NextId(IdSequence sequence) override;

    static std::string DefaultFileName() { return "reelhouse-server.sqlite"; }

private:
    using Connection = std::unique_ptr<base::sqlite::Database>;

    Connection TakeReader();
    void ReturnReader(Connection reader);
    // Runs `work` between BEGIN IMMEDIATE and COMMIT of the writer; the
    // caller holds writeMutex_.
    void InWriteTransaction(const std::function<void()>& work);

    // The checkpointer's thread: copies the WAL back into the database every
    // kWritesPerCheckpoint writes, on a connection of its own, so that no
    // write and no request waits for a checkpoint (SQLite would otherwise run
    // it inside a commit, holding the writer).
    //
    // A WAL starts over from its beginning only when a write finds it wholly
    // copied back and no read still in it; with reads and writes never
    // pausing that moment does not come, and the WAL would grow without end.
    // So once it holds walFramesBeforeRestart_ frames, a RESTART checkpoint
    // holds new writes back while it copies the rest, syncs the database and
    // waits for the reads still in the WAL to end (about ten milliseconds in
    // all), and the next write starts the file over from its beginning.
    void CheckpointLoop();
    // Runs one checkpoint of the mode; gives the WAL's size in frames.
    std::int64_t Checkpoint(const char* mode);

    static constexpr int kWritesPerCheckpoint = 128;

    std::string path_;
    std::int64_t walFramesBeforeRestart_;
    std::mutex writeMutex_;
    base::sqlite::Database writer_;
    std::mutex poolMutex_;
    std::vector<Connection> idleReaders_;
    base::sqlite::Database checkpointer_;
    std::mutex checkpointMutex_;
    std::condition_variable checkpointWanted_;
    int writesSinceCheckpoint_ = 0;  // guarded by checkpointMutex_
    bool stopping_ = false;          // guarded by checkpointMutex_
    std::thread checkpointThread_;
};

}  // namespace gameserver
