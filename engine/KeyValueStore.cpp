#include "engine/KeyValueStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "engine/Log.h"

namespace engine {
namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT "
    "ROWID";

bool IsDamage(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Resets a statement when the scope ends, so it never holds a read lock or a binding.
struct StatementUse {
    explicit StatementUse(sqlite3_stmt* s) : statement(s) {}
    ~StatementUse() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
    sqlite3_stmt* statement;
};

void BindKey(sqlite3_stmt* statement, const std::string& key) {
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

bool CreateWithMode(const std::filesystem::path& file, mode_t mode) {
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd < 0) {
        return false;
    }
    bool ok = ::fchmod(fd, mode) == 0;
    return ::close(fd) == 0 && ok;
}

// The first free "<file>.corrupt-N"; the file and its journals move there together.
std::filesystem::path MoveAside(const std::filesystem::path& file) {
    std::error_code error;
    for (int n = 1; n < 1000; ++n) {
        std::filesystem::path aside = file.string() + ".corrupt-" + std::to_string(n);
        if (std::filesystem::exists(aside, error)) {
            continue;
        }
        std::filesystem::rename(file, aside, error);
        if (error) {
            return {};
        }
        for (const char* suffix : {"-wal", "-journal"}) {
            std::filesystem::path side = file.string() + suffix;
            if (std::filesystem::exists(side, error)) {
                std::filesystem::rename(side, aside.string() + suffix, error);
            }
        }
        std::filesystem::remove(file.string() + "-shm", error);
        return aside;
    }
    return {};
}

}  // namespace

KeyValueStore::KeyValueStore(std::string label) : label_(std::move(label)) {
    OpenMemory();
}

KeyValueStore::~KeyValueStore() {
    Close();
}

void KeyValueStore::Close() {
    for (sqlite3_stmt** statement : {&read_, &write_, &delete_, &deleteAll_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void KeyValueStore::OpenMemory() {
    Close();
    std::string why;
    if (sqlite3_open(":memory:", &db_) != SQLITE_OK || !Prepare(why)) {
        Log::Error(">>>>>" + label_ + ": no in-memory store: " + why);
        Close();
    }
}

bool KeyValueStore::OpenFile(const std::filesystem::path& file, const FileOptions& options) {
    std::string why;
    OpenResult result = TryOpen(file, options, why);
    if (result == OpenResult::Unusable) {
        Close();
        Log::Error(">>>>>" + label_ + ": " + file.string() + " is not a readable database (" + why + ")");
        std::filesystem::path aside = MoveAside(file);
        if (aside.empty()) {
            Log::Error(">>>>>" + label_ + ": cannot move " + file.string() + " aside");
            return false;
        }
        Log::Error(">>>>>" + label_ + ": kept the damaged file as " + aside.string() + "; starting empty");
        result = TryOpen(file, options, why);
    }
    if (result != OpenResult::Ok) {
        Close();
        Log::Error(">>>>>" + label_ + ": cannot open " + file.string() + " (" + why + ")");
        return false;
    }
    if (options.fileMode) {
        RestrictSideFiles(file, *options.fileMode);
    }
    return true;
}

KeyValueStore::OpenResult KeyValueStore::TryOpen(const std::string& name, const FileOptions& options,
                                                 std::string& why) {
    Close();
    if (options.fileMode && !CreateWithMode(name, *options.fileMode)) {
        why = "cannot create the file";
        return OpenResult::Failed;
    }
    int rc = sqlite3_open_v2(name.c_str(), &db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
    auto fail = [&](int code) {
        why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        return IsDamage(code) ? OpenResult::Unusable : OpenResult::Failed;
    };
    if (rc != SQLITE_OK) {
        return fail(rc);
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);

    // The first statement reads the header: a file of other bytes fails here.
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
    std::string verdict = "ok";
    if (rc == SQLITE_OK && (rc = sqlite3_step(check)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        verdict = text ? text : "";
        rc = SQLITE_OK;
    }
    sqlite3_finalize(check);
    if (rc != SQLITE_OK && rc != SQLITE_DONE) {
        return fail(rc);
    }
    if (verdict != "ok") {
        why = "quick_check: " + verdict;
        return OpenResult::Unusable;
    }

    // synchronous=FULL: the commit returns only after its journal (WAL or rollback)
    // reached the disk, so a crash or power cut right after a Set keeps it.
    std::string pragmas = options.writeAheadLog ? "PRAGMA journal_mode=WAL;" : "PRAGMA journal_mode=DELETE;";
    pragmas += "PRAGMA synchronous=FULL;";
    pragmas += options.secureDelete ? "PRAGMA secure_delete=ON;" : "";
    rc = sqlite3_exec(db_, pragmas.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        return fail(rc);
    }
    if (!Prepare(why)) {
        // A database of another shape under our name is as unusable as a damaged one.
        int code = sqlite3_extended_errcode(db_);
        return (code & 0xff) == SQLITE_ERROR || IsDamage(code) ? OpenResult::Unusable : OpenResult::Failed;
    }
    return OpenResult::Ok;
}

bool KeyValueStore::Prepare(std::string& why) {
    auto prepare = [this](const char* sql, sqlite3_stmt** out) {
        return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) == SQLITE_OK;
    };
    bool ok = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr) == SQLITE_OK &&
              prepare("SELECT kind, value FROM prefs WHERE key = ?1", &read_) &&
              prepare("INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)", &write_) &&
              prepare("DELETE FROM prefs WHERE key = ?1", &delete_) &&
              prepare("DELETE FROM prefs", &deleteAll_);
    if (!ok) {
        why = sqlite3_errmsg(db_);
    }
    return ok;
}

void KeyValueStore::RestrictSideFiles(const std::filesystem::path& file, mode_t mode) const {
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::filesystem::path side = file.string() + suffix;
        if (::chmod(side.c_str(), mode) != 0 && errno != ENOENT) {
            Log::Error(">>>>>" + label_ + ": cannot restrict " + side.string());
        }
    }
}

std::optional<KeyValueStore::Value> KeyValueStore::Read(const std::string& key) const {
    if (!read_) {
        return std::nullopt;
    }
    StatementUse use(read_);
    BindKey(read_, key);
    int rc = sqlite3_step(read_);
    if (rc != SQLITE_ROW) {
        if (rc != SQLITE_DONE) {
            Log::Error(">>>>>" + label_ + ": cannot read " + key + ": " + sqlite3_errmsg(db_));
        }
        return std::nullopt;
    }
    switch (sqlite3_column_int(read_, 0)) {
        case 0:
            return Value(std::in_place_index<0>, sqlite3_column_int64(read_, 1));
        case 1:
            return Value(std::in_place_index<1>, sqlite3_column_double(read_, 1));
        case 2: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(read_, 1));
            return Value(std::in_place_index<2>,
                         text ? std::string(text, sqlite3_column_bytes(read_, 1)) : "");
        }
        default:
            return std::nullopt;
    }
}

bool KeyValueStore::Write(const std::string& key, const Value& value) {
    if (!write_) {
        return false;
    }
    StatementUse use(write_);
    BindKey(write_, key);
    sqlite3_bind_int(write_, 2, static_cast<int>(value.index()));
    if (const auto* whole = std::get_if<0>(&value)) {
        sqlite3_bind_int64(write_, 3, *whole);
    } else if (const auto* real = std::get_if<1>(&value)) {
        sqlite3_bind_double(write_, 3, *real);
    } else {
        const std::string& text = std::get<2>(value);
        sqlite3_bind_text(write_, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    return Run(write_, "store", key);
}

bool KeyValueStore::Delete(const std::string& key) {
    if (!delete_) {
        return false;
    }
    StatementUse use(delete_);
    BindKey(delete_, key);
    return Run(delete_, "delete", key);
}

bool KeyValueStore::DeleteAll() {
    if (!deleteAll_) {
        return false;
    }
    StatementUse use(deleteAll_);
    return Run(deleteAll_, "clear", "all keys");
}

bool KeyValueStore::Run(sqlite3_stmt* statement, const std::string& what, const std::string& key) {
    if (sqlite3_step(statement) == SQLITE_DONE) {
        return true;
    }
    Log::Error(">>>>>" + label_ + ": cannot " + what + " " + key + ": " + sqlite3_errmsg(db_));
    return false;
}

}  // namespace engine
