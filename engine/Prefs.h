#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// The persisted key-value store of the game: int, float and string values under
// string keys, in SQLite in the data folder. Every Set is written through and
// durable when it returns. Beside it sits a protected store for credentials: a
// separate database in an owner-only folder with an owner-only file, whose
// values are never logged.
//
// A store file that is not a readable database is logged, moved aside (kept for
// inspection as "<file>.corrupt-N") and replaced by an empty store.
// Reading a key under another kind than it was written with gives the default.
// Main thread only. Failed writes are logged (key names only), never thrown.
class Prefs {
public:
    Prefs();
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    // The process-wide store the game uses. Until Open() it works in memory.
    static Prefs& Shared();

    // Opens dataDir/prefs.db and dataDir/secure/credentials.db (both files and
    // their journals 0600, the secure folder 0700), creating both. Values written before are not carried over. When the
    // folder or a file cannot be used at all it logs why, keeps both stores in
    // memory and returns false.
    bool Open(const std::filesystem::path& dataDir);
    // Drops any files and keeps everything in memory (tests).
    void OpenInMemory();
    // Closes the files; the store goes on, empty, in memory.
    void Close();
    // The folder given to a successful Open; empty while in memory.
    const std::filesystem::path& DataDir() const;

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);

    int GetInt(const std::string& key, int fallback = 0) const;
    void SetInt(const std::string& key, int value);
    float GetFloat(const std::string& key, float fallback = 0) const;
    void SetFloat(const std::string& key, float value);
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    void SetString(const std::string& key, const std::string& value);

    // Protected store.
    bool HasSecret(const std::string& key) const;
    std::string GetSecret(const std::string& key, const std::string& fallback = "") const;
    void SetSecret(const std::string& key, const std::string& value);
    void DeleteSecret(const std::string& key);

    // Deletes every key of both stores (the account switch).
    void DeleteAll();

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
