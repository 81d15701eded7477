#pragma once

#include <filesystem>

namespace gameserver::test {

// A fresh self-signed certificate for 127.0.0.1 and its key (P-256), written
// as PEM files into `folder`.
struct SelfSignedCertificate {
    std::filesystem::path certFile;
    std::filesystem::path keyFile;

    static SelfSignedCertificate WriteInto(const std::filesystem::path& folder);
};

}  // namespace gameserver::test
