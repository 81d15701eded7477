#pragma once

#include <string>

namespace engine::host {

// Facts of the desktop the game runs on (private to engine/; Device presents them).

// "Desktop x86_64".
std::string Model();
// "Linux 6.1.0 (Debian GNU/Linux 12 (bookworm))": kernel and the distribution's name.
std::string OsText();

struct Language {
    std::string name;    // "English", "Indonesian", "Portuguese", "Hindi" or "Unknown"
    std::string locale;  // "en-US"; "und" when the environment names none
};
// From LC_ALL, else LANG (POSIX names such as "pt_BR.UTF-8").
Language SystemLanguage();
Language LanguageOfLocaleName(const std::string& posixName);

// From TZ, else /etc/timezone, else the /etc/localtime link; "UTC" when none says.
std::string TimeZone();

}  // namespace engine::host
