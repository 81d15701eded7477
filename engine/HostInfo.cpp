/*
 * Describes the Linux desktop to the rest of the engine, using uname, environment variables and
 * files under /etc. Each query tries its sources in order and ends in a fixed fallback, so a
 * missing file or variable gives a plain answer rather than an error. Results are not cached; each
 * call reads its sources again.
 */
#include "engine/HostInfo.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

namespace engine::host {
namespace {

std::string Unquote(std::string text) {
    // The size check keeps a single quote character from counting as both ends.
    if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front()) {
        return text.substr(1, text.size() - 2);
    }
    return text;
}

std::string PrettyDistributionName() {
    std::ifstream in("/etc/os-release");
    std::string line;
    while (std::getline(in, line)) {
        if (line.starts_with("PRETTY_NAME=")) {
            // 12 is the length of "PRETTY_NAME=".
            return Unquote(line.substr(12));
        }
    }
    return "";
}

// "Asia/Jakarta" from "/usr/share/zoneinfo/Asia/Jakarta"; other text as it is.
std::string ZoneName(std::string text) {
    // POSIX allows TZ to begin with a colon, so ":Asia/Jakarta" becomes "Asia/Jakarta".
    if (!text.empty() && text.front() == ':') {
        text.erase(0, 1);
    }
    if (auto at = text.find("zoneinfo/"); at != std::string::npos) {
        text = text.substr(at + 9);
    }
    return text;
}

// A variable set to nothing counts as unset, so an empty LC_ALL still lets LANG decide.
const char* NonEmptyEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

}  // namespace

std::string Model() {
    utsname names{};
    return ::uname(&names) == 0 ? std::string("Desktop ") + names.machine : "Desktop";
}

std::string OsText() {
    utsname names{};
    std::string text = ::uname(&names) == 0 ? std::string(names.sysname) + " " + names.release : "Linux";
    std::string distribution = PrettyDistributionName();
    return distribution.empty() ? text : text + " (" + distribution + ")";
}

Language LanguageOfLocaleName(const std::string& posixName) {
    static const std::map<std::string, std::string> kNames = {
        {"en", "English"}, {"id", "Indonesian"}, {"pt", "Portuguese"}, {"hi", "Hindi"}};
    // language[_territory][.codeset][@modifier]
    std::string name = posixName.substr(0, posixName.find_first_of(".@"));
    // "pt_BR.UTF-8" has become "pt_BR" and gives the code "pt"; the territory "BR" then makes the
    // locale "pt-BR".
    std::string code = name.substr(0, name.find_first_of("_-"));
    for (char& c : code) {
        // The cast matters because tolower is undefined for negative char values.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    bool isLanguage = code.size() >= 2 && code.size() <= 3 &&
                      std::all_of(code.begin(), code.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    if (!isLanguage) {
        return {"Unknown", "und"};  // "C", "POSIX" or nothing
    }
    std::string locale = code;
    if (auto separator = name.find_first_of("_-"); separator != std::string::npos) {
        std::string territory = name.substr(separator + 1);
        for (char& c : territory) {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        locale += "-" + territory;
    }
    auto known = kNames.find(code);
    // A language outside the table keeps its locale: "fr_FR" gives "Unknown" with "fr-FR".
    return {known != kNames.end() ? known->second : "Unknown", locale};
}

Language SystemLanguage() {
    const char* name = NonEmptyEnvironment("LC_ALL");
    if (!name) {
        name = NonEmptyEnvironment("LANG");
    }
    return LanguageOfLocaleName(name ? name : "");
}

std::string TimeZone() {
    if (const char* tz = NonEmptyEnvironment("TZ")) {
        return ZoneName(tz);
    }
    std::ifstream file("/etc/timezone");
    std::string line;
    if (std::getline(file, line) && !line.empty()) {
        return line;
    }
    std::error_code error;
    std::filesystem::path target = std::filesystem::read_symlink("/etc/localtime", error);
    // The link may be relative, such as "../usr/share/zoneinfo/Asia/Jakarta", so the marker is
    // searched for anywhere. A regular file makes read_symlink report an error, which leads to
    // "UTC".
    if (!error && target.string().find("zoneinfo/") != std::string::npos) {
        return ZoneName(target.string());
    }
    return "UTC";
}

}  // namespace engine::host
