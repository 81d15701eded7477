// Checks the five string tables the app carries against the reference key list.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "I18nTestSupport.h"
#include "base/Utf8.h"
#include "game/i18n/GameLanguage.h"
#include "game/i18n/StringTableParser.h"
#include "support/Files.h"
#include "support/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using game::GameLanguage;

const fs::path kTableFolder = fs::path(REELHOUSE_ASSETS_DIR) / "i18n";
// The game's sources are looked for beside the assets folder. The macro must not end in a slash,
// since parent_path() would then give the assets folder itself.
const fs::path kSourceRoot = fs::path(REELHOUSE_ASSETS_DIR).parent_path();

// keys.txt: one key a line, then a tab and where it is used; '#' starts a comment line.
std::vector<std::string> ReferenceKeys() {
    std::vector<std::string> keys;
    std::istringstream lines(testsupport::ReadFileBytes(kTableFolder / "keys.txt"));
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.front() != '#') {
            // Without a tab, find gives npos and substr keeps the whole line.
            keys.push_back(line.substr(0, line.find('\t')));
        }
    }
    return keys;
}

std::string TableBytes(GameLanguage language) {
    // The file is named after the language, so GameLanguageName has to match the names in the
    // folder.
    return testsupport::ReadFileBytes(kTableFolder /
                                      (std::string(game::GameLanguageName(language)) + ".bytes"));
}

// The placeholders of a text, sorted: "{1} of {0}, {1}" gives {0}, {1}, {1}.
std::vector<std::string> Placeholders(const std::string& text) {
    // Only numbered placeholders count; braces around other text are ignored.
    static const std::regex placeholder(R"(\{[0-9]+\})");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator();
         ++it) {
        found.push_back(it->str());
    }
    // A translation may put placeholders in another order but must use each as often as the
    // English text does, so the order is taken out of the comparison.
    std::sort(found.begin(), found.end());
    return found;
}

// Testing two bytes at every position is enough: in valid UTF-8, E0 occurs only as a lead byte, so
// a match can't start inside another character.
bool HasDevanagari(const std::string& text) {
    // U+0900..U+097F are E0 A4 80 .. E0 A5 BF in UTF-8.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        // char may be signed, and E0 would then compare as a negative number.
        const auto lead = static_cast<unsigned char>(text[i]);
        const auto next = static_cast<unsigned char>(text[i + 1]);
        if (lead == 0xE0 && (next == 0xA4 || next == 0xA5)) {
            return true;
        }
    }
    return false;
}

TEST(StringTablesTest, ReferenceKeyListHasNoDuplicates) {
    const auto keys = ReferenceKeys();
    // An empty list would pass the comparison below as 0 == 0.
    ASSERT_FALSE(keys.empty());
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size());
}

TEST(StringTablesTest, FilesAreCleanCrLfUtf8WithoutByteOrderMark) {
    for (GameLanguage language : game::kAllGameLanguages) {
        const std::string bytes = TableBytes(language);
        const std::string name(game::GameLanguageName(language));
        ASSERT_FALSE(bytes.empty()) << name;
        EXPECT_TRUE(base::IsValidUtf8(bytes)) << name;
        EXPECT_NE(bytes.substr(0, 3), "\xEF\xBB\xBF") << name;
        EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n") << name;
        for (std::size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 1)) {
            // at > 0 is tested first, so that an LF at the very start does not lead to a read
            // before it.
            ASSERT_TRUE(at > 0 && bytes[at - 1] == '\r') << name << ": a bare LF at byte " << at;
        }
        // The parser returns a table even when records are bad, so the log is what tells whether
        // one was skipped or overwritten.
        testsupport::LogCapture log;
        game::ParseStringTable(bytes);
        EXPECT_TRUE(log.Lines().empty()) << name << ": " << (log.Lines().empty() ? "" : log.Lines().front());
    }
}

TEST(StringTablesTest, EveryTableCarriesExactlyTheReferenceKeysWithTheirPlaceholders) {
    const auto keys = ReferenceKeys();
    const std::set<std::string> reference(keys.begin(), keys.end());
    const game::StringTable english = game::ParseStringTable(TableBytes(GameLanguage::English));
    for (GameLanguage language : game::kAllGameLanguages) {
        const std::string name(game::GameLanguageName(language));
        const game::StringTable table = game::ParseStringTable(TableBytes(language));
        std::set<std::string> present;
        for (const auto& [key, value] : table) {
            present.insert(key);
            EXPECT_FALSE(value.empty()) << name << " " << key;
            // This catches keys that are too many; the loop over reference below catches those
            // that are missing.
            EXPECT_TRUE(reference.count(key))
                << name << " carries a key that keys.txt does not list: " << key;
        }
        for (const std::string& key : reference) {
            EXPECT_TRUE(present.count(key)) << name << " lacks " << key;
        }
        for (const auto& [key, value] : table) {
            const auto en = english.find(key);
            // A key that English lacks is passed over here, as the checks above report it, either
            // as unlisted or as missing from the English table.
            if (en != english.end()) {
                EXPECT_EQ(Placeholders(value), Placeholders(en->second)) << name << " " << key;
            }
        }
    }
}

TEST(StringTablesTest, DevanagariOnlyInTheHindiTable) {
    for (GameLanguage language : game::kAllGameLanguages) {
        const game::StringTable table = game::ParseStringTable(TableBytes(language));
        int devanagari = 0;
        for (const auto& [key, value] : table) {
            devanagari += HasDevanagari(value) ? 1 : 0;
            // Hindi_English is held to this as well, so its texts may not use Devanagari.
            if (language != GameLanguage::Hindi) {
                EXPECT_FALSE(HasDevanagari(value)) << game::GameLanguageName(language) << " " << key;
            }
        }
        if (language == GameLanguage::Hindi) {
            // Nearly every Hindi text is Devanagari; a few are signs and numbers only.
            EXPECT_GT(devanagari, static_cast<int>(table.size()) * 3 / 4);
        }
    }
}

TEST(StringTablesTest, CurrencySignFollowsTheCountryOfEachTable) {
    const std::map<GameLanguage, std::string> signs = {{GameLanguage::English, "$"},
                                                       {GameLanguage::Indonesian, "Rp"},
                                                       {GameLanguage::Hindi, "\u20B9"},
                                                       {GameLanguage::Hindi_English, "\u20B9"},
                                                       {GameLanguage::Portuguese_BR, "R$"}};
    for (const auto& [language, sign] : signs) {
        // A missing key makes at() throw, which fails the test. The signs are the ones expected
        // from ToCurrency too, so a change on one side needs the other.
        EXPECT_EQ(game::ParseStringTable(TableBytes(language)).at("str_doller"), sign);
    }
}

// The tables are written from strings.tsv; a table that differs from it was not rewritten after an edit.
TEST(StringTablesTest, TablesMatchTheirAuthoringSource) {
    // Columns after the key, in the order of strings.tsv; an empty Hindi_English text means the English one.
    const std::vector<GameLanguage> columns = {GameLanguage::English, GameLanguage::Indonesian,
                                               GameLanguage::Hindi, GameLanguage::Portuguese_BR,
                                               GameLanguage::Hindi_English};
    std::map<GameLanguage, game::StringTable> expected;
    std::istringstream lines(testsupport::ReadFileBytes(kTableFolder / "strings.tsv"));
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line.front() == '#') {
            continue;
        }
        std::vector<std::string> fields;
        std::istringstream cells(line);
        // getline yields no cell after a trailing tab, so a row that ends in empty cells can come
        // out short.
        for (std::string cell; std::getline(cells, cell, '\t');) {
            fields.push_back(cell);
        }
        // Pads short rows with empty texts so that the reads below stay in range; cells past the
        // sixth are dropped.
        fields.resize(1 + columns.size());
        for (std::size_t column = 0; column < columns.size(); ++column) {
            const std::string& text = fields[column + 1];
            // The fallback to English works for every column. With "Play" as the English text and
            // an empty last cell, Hindi_English expects "Play".
            expected[columns[column]][fields[0]] = text.empty() ? fields[1] : text;
        }
    }
    for (GameLanguage language : columns) {
        // Whole tables are compared, so extra and missing keys fail as well as changed texts.
        EXPECT_EQ(game::ParseStringTable(TableBytes(language)), expected[language])
            << game::GameLanguageName(language) << ": run scripts/build-string-tables";
    }
}

// Every literal key the game's code passes to Get must be in the reference list.
TEST(StringTablesTest, KeysTheCodeLooksUpAreListed) {
    const auto keys = ReferenceKeys();
    const std::set<std::string> reference(keys.begin(), keys.end());
    // Finds only literals that begin with str_ or txt_ and are the sole argument; a key put
    // together at run time goes unchecked. The delimiter "code" is needed because the pattern
    // contains )", which would end a plain raw string.
    static const std::regex lookup(R"code(Get\(\s*"((?:str|txt)_[A-Za-z0-9_]+)"\s*\))code");
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kSourceRoot / "game")) {
        const auto extension = entry.path().extension();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) {
            continue;
        }
        ++files;
        // Kept in a variable because the regex iterator points into this text while the loop runs.
        const std::string source = testsupport::ReadFileBytes(entry.path());
        for (auto it = std::sregex_iterator(source.begin(), source.end(), lookup);
             it != std::sregex_iterator(); ++it) {
            EXPECT_TRUE(reference.count((*it)[1].str())) << entry.path() << " looks up " << (*it)[1].str();
        }
    }
    // A folder without sources would otherwise pass, as nothing would be looked up.
    EXPECT_GT(files, 0);
}

}  // namespace
