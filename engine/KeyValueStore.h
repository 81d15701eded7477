#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace base::sqlite {
class Database;
}

namespace engine {

// One SQLite table of (key, kind, value) rows behind Prefs (private to engine/).
// Every write is its own transaction and is on disk when the call returns.
class KeyValueStore {
public:
    // The index of the alternative is the stored kind: 0 int, 1 float, 2 string.
    using Value = std::variant<long long, double, std::string>;

    struct FileOptions {
        // WAL: one fsync of the log per write, the cheapest durable commit. The
        // alternative (a rollback journal, DELETE) leaves no -wal/-shm files beside
        // the database between writes.
        bool writeAheadLog = true;
        // When set, the file (and any journal beside it) gets exactly these permissions.
        std::optional<mode_t> fileMode;
        // Overwrite deleted values on disk (for secrets).
        bool secureDelete = false;
    };

    // `label` names the store in log lines; values never appear there.
    explicit KeyValueStore(std::string label);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Opens (creating) the file. A file that is not a usable database is moved
    // aside as "<file>.corrupt-N" and replaced by an empty one. Returns false, and
    // leaves the store closed, when the file cannot be opened at all.
    bool OpenFile(const std::filesystem::path& file, const FileOptions& options);
    // A fresh, empty store that lives in memory only.
    void OpenMemory();
    void Close();

    std::optional<Value> Read(const std::string& key) const;
    bool Write(const std::string& key, const Value& value);
    bool Delete(const std::string& key);
    bool DeleteAll();

private:
    enum class OpenResult { Ok, Unusable, Failed };
    OpenResult TryOpen(const std::string& name, const FileOptions& options, std::string& why);
    void LogFailure(const std::string& what, const std::string& key, const std::string& reason) const;
    void RestrictSideFiles(const std::filesystem::path& file, mode_t mode) const;

    std::string label_;
    std::unique_ptr<base::sqlite::Database> db_;
};

}  // namespace engine
