#pragma once

#include <string>

namespace game::ComingSoon {

// The plain dialog for an entry whose game is not in this build: the table's
// "str_dialog_title_coming_soon" and "str_dialog_des_coming_soon", with one
// OK button. `entry` names the entry in the log line.
void Open(const std::string& entry);

}  // namespace game::ComingSoon
