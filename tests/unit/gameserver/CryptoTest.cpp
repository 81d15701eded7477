/*
 * Checks that sealed text hides its content and opens only unaltered and with its own key, and
 * that equal passwords hash differently, so a password has to be checked with VerifyPassword and
 * not by comparing hashes.
 */
#include <gtest/gtest.h>

#include "base/Crypto.h"
#include "gameserver/Crypto.h"

namespace gameserver {
namespace {

TEST(ServerCrypto, SealedTextOpensOnlyWithItsKeyAndUnaltered) {
    std::string key = base::crypto::Sha256Hex("k1");
    std::string sealed = Crypto::Seal(key, "{\"authorization\":\"abc\"}");
    EXPECT_EQ(sealed.find("abc"), std::string::npos);
    EXPECT_EQ(Crypto::Open(key, sealed), "{\"authorization\":\"abc\"}");
    EXPECT_FALSE(Crypto::Open(base::crypto::Sha256Hex("k2"), sealed));
    std::string altered = sealed;
    // Choosing between two digits guarantees that the last character really changes.
    altered.back() = altered.back() == '0' ? '1' : '0';
    EXPECT_FALSE(Crypto::Open(key, altered));
}

TEST(ServerCrypto, PasswordHashIsSaltedAndVerifies) {
    std::string first = Crypto::HashPassword("secret1", 1000);
    std::string second = Crypto::HashPassword("secret1", 1000);
    EXPECT_NE(first, second);
    EXPECT_TRUE(Crypto::VerifyPassword("secret1", first));
    EXPECT_FALSE(Crypto::VerifyPassword("secret2", first));
    EXPECT_FALSE(Crypto::VerifyPassword("secret1", "plain"));
}

}  // namespace
}  // namespace gameserver
