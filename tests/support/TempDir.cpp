#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cctype>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace testsupport {
namespace {

// Letters, digits, '-' and '_' only, and not too long for a file name.
std::string FileNamePart(std::string_view text) {
    constexpr std::size_t kMaxLength = 60;
    std::string part;
    for (char ch : text.substr(0, kMaxLength)) {
        const bool plain = std::isalnum(static_cast<unsigned char>(ch)) || ch == '-' || ch == '_';
        part += plain ? ch : '_';
    }
    return part;
}

// "reelhouse-<suite>-<test>-<pid>-", or without the test outside of one.
std::string NamePrefix() {
    std::string prefix = "reelhouse-";
    if (const auto* test = ::testing::UnitTest::GetInstance()->current_test_info()) {
        prefix += FileNamePart(test->test_suite_name()) + "-" + FileNamePart(test->name()) + "-";
    }
    return prefix + std::to_string(::getpid()) + "-";
}

// A test may leave folders it made read-only on purpose; the owner gets every
// right back on the way down so that removing them works.
void GiveOwnerEveryRight(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, error);
    fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error);
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_directory(error) && !it->is_symlink(error)) {
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
        }
    }
}

}  // namespace

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / (NamePrefix() + "XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder like " + pattern);
    }
    path_ = pattern;
}

TempDir::~TempDir() {
    GiveOwnerEveryRight(path_);
    std::error_code error;
    std::filesystem::remove_all(path_, error);
}

std::filesystem::path TempDir::Write(const std::filesystem::path& relative, std::string_view bytes) const {
    const auto file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    return file;
}

}  // namespace testsupport
