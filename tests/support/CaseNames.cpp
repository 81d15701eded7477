/*
 * Turns free text into a name of ASCII letters and digits, with a capital after each gap:
 * "slots/new_life" gives "SlotsNewLife".
 */
#include "support/CaseNames.h"

#include <cctype>

namespace testsupport {

std::string CaseName(std::string_view text) {
    std::string name;
    bool wordStarts = true;
    for (char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte >= 0x80 || !std::isalnum(byte)) {
            wordStarts = true;
            continue;
        }
        name += wordStarts ? static_cast<char>(std::toupper(byte)) : ch;
        wordStarts = false;
    }
    // Text without a usable character still gets a name.
    return name.empty() ? "Empty" : name;
}

}  // namespace testsupport
