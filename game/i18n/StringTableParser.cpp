/*
 * Turns the bytes of a string table file into a key-to-text map. ParseStringTable repairs the
 * encoding, drops a byte order mark and cuts the text at CR LF; AddRecord splits each piece and
 * stores it. The pieces are views into the repaired local text, while the table holds its own
 * copies and so outlives it.
 */
#include "game/i18n/StringTableParser.h"

#include "base/Utf8.h"
#include "game/core/Debuger.h"

namespace game {
namespace {

constexpr std::string_view kRecordSeparator = "\r\n";
constexpr char kKeyValueSeparator = '\x02';
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

void AddRecord(std::string_view record, StringTable& table) {
    const auto separator = record.find(kKeyValueSeparator);
    if (separator == std::string_view::npos) {
        Debuger::LogError(">>>>>language table record without a key separator, skipped: " +
                          std::string(record));
        return;
    }
    std::string key(record.substr(0, separator));
    if (key.empty()) {
        Debuger::LogError(">>>>>language table record without a key, skipped: " + std::string(record));
        return;
    }
    std::string_view value = record.substr(separator + 1);
    // Without a second separator find gives npos and substr keeps the whole value.
    value = value.substr(0, value.find(kKeyValueSeparator));
    // try_emplace leaves an existing entry untouched, so the repeat can be logged before the value
    // is replaced.
    auto [slot, added] = table.try_emplace(key, value);
    if (!added) {
        Debuger::LogError(">>>>>language table key appears twice, the later value wins: " + key);
        slot->second = std::string(value);
    }
}

}  // namespace

StringTable ParseStringTable(std::string_view bytes) {
    const std::string text = base::SanitizeUtf8(bytes);
    std::string_view rest = text;
    // A byte order mark would otherwise become part of the first key.
    if (rest.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        rest.remove_prefix(kByteOrderMark.size());
    }
    if (rest.find(kRecordSeparator) == std::string_view::npos && rest.find('\n') != std::string_view::npos) {
        Debuger::LogError(">>>>>language table has no CR LF line ends and is read as one record");
    }
    StringTable table;
    while (!rest.empty()) {
        const auto end = rest.find(kRecordSeparator);
        const std::string_view record = rest.substr(0, end);
        if (!record.empty()) {
            AddRecord(record, table);
        }
        // The last record may lack a CR LF. Leaving here matters: npos plus 2 wraps to 1, and the
        // loop would read the same record again from its second byte.
        if (end == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(end + kRecordSeparator.size());
    }
    return table;
}

}  // namespace game
