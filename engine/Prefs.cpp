/*
 * Keeps two key-value stores, one for ordinary values and one for secrets, and sends each keyed
 * call to one of them. The two are opened and dropped together, so they are either both on file or
 * both in memory once Open returns. Typed reads pass through ReadAs, which compares the stored
 * kind with the one asked for.
 */
#include "engine/Prefs.h"

#include "base/FileUtil.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"

namespace engine {
namespace {

// The plain store writes often (every spin), so it takes the write-ahead log:
// one fsync per Set instead of the rollback journal's several. The protected
// store is written a few times per login; there a rollback journal (DELETE) leaves no
// -wal/-shm files holding secret pages beside the database between writes.
const KeyValueStore::FileOptions kPlainOptions{
    .writeAheadLog = true, .fileMode = 0600, .secureDelete = false};
const KeyValueStore::FileOptions kSecureOptions{
    .writeAheadLog = false, .fileMode = 0600, .secureDelete = true};

// Kind is the position of the type in KeyValueStore::Value: the getters use 0 for integers, 1 for
// floating point and 2 for strings. A 3 written by SetInt has index 0, so GetFloat, which asks for
// index 1, returns its fallback.
template <std::size_t Kind, class T>
T ReadAs(const KeyValueStore& store, const std::string& key, T fallback) {
    std::optional<KeyValueStore::Value> value = store.Read(key);
    if (!value || value->index() != Kind) {
        return fallback;
    }
    return static_cast<T>(std::get<Kind>(*value));
}

}  // namespace

class Prefs::Impl {
public:
    KeyValueStore plain{"prefs"};
    KeyValueStore secure{"protected store"};
    std::filesystem::path dataDir;
};

Prefs::Prefs() : impl_(std::make_unique<Impl>()) {}
Prefs::~Prefs() = default;

Prefs& Prefs::Shared() {
    static Prefs shared;
    return shared;
}

bool Prefs::Open(const std::filesystem::path& dataDir) {
    // Lets go of the stores in use before the new folder is touched, so every failure below ends
    // in the same empty state in memory.
    OpenInMemory();
    std::error_code error;
    // The error_code form reports failure without throwing, and a folder that already exists is no
    // error.
    std::filesystem::create_directories(dataDir, error);
    std::filesystem::path secureDir = dataDir / "secure";
    if (error || !base::MakeOwnerOnlyFolder(secureDir)) {
        Log::Error(">>>>>prefs: cannot use the data folder " + dataDir.string() +
                   "; keeping prefs in memory");
        return false;
    }
    if (!impl_->plain.OpenFile(dataDir / "prefs.db", kPlainOptions) ||
        !impl_->secure.OpenFile(secureDir / "credentials.db", kSecureOptions)) {
        Log::Error(">>>>>prefs: keeping prefs in memory");
        // The plain store may already be on its file when the secure one fails, so both are put
        // back in memory.
        OpenInMemory();
        return false;
    }
    // Set only after both files are open, so a folder here means that neither store is in memory.
    impl_->dataDir = dataDir;
    return true;
}

void Prefs::OpenInMemory() {
    impl_->plain.OpenMemory();
    impl_->secure.OpenMemory();
    impl_->dataDir.clear();
}

void Prefs::Close() {
    OpenInMemory();
}

const std::filesystem::path& Prefs::DataDir() const {
    return impl_->dataDir;
}

bool Prefs::HasKey(const std::string& key) const {
    // True for a value of any kind, so a key can exist while GetInt still returns its fallback for
    // it.
    return impl_->plain.Read(key).has_value();
}
void Prefs::DeleteKey(const std::string& key) {
    impl_->plain.Delete(key);
}

int Prefs::GetInt(const std::string& key, int fallback) const {
    return ReadAs<0>(impl_->plain, key, fallback);
}
void Prefs::SetInt(const std::string& key, int value) {
    impl_->plain.Write(key, static_cast<long long>(value));
}

float Prefs::GetFloat(const std::string& key, float fallback) const {
    return ReadAs<1>(impl_->plain, key, fallback);
}
void Prefs::SetFloat(const std::string& key, float value) {
    // A double holds every float value exactly, so the cast back in ReadAs loses nothing.
    impl_->plain.Write(key, static_cast<double>(value));
}

std::string Prefs::GetString(const std::string& key, const std::string& fallback) const {
    return ReadAs<2>(impl_->plain, key, fallback);
}
void Prefs::SetString(const std::string& key, const std::string& value) {
    impl_->plain.Write(key, value);
}

bool Prefs::HasSecret(const std::string& key) const {
    return impl_->secure.Read(key).has_value();
}
std::string Prefs::GetSecret(const std::string& key, const std::string& fallback) const {
    return ReadAs<2>(impl_->secure, key, fallback);
}
void Prefs::SetSecret(const std::string& key, const std::string& value) {
    impl_->secure.Write(key, value);
}
void Prefs::DeleteSecret(const std::string& key) {
    impl_->secure.Delete(key);
}

void Prefs::DeleteAll() {
    impl_->plain.DeleteAll();
    impl_->secure.DeleteAll();
}

}  // namespace engine
