/*
 * Checks the digest, hex, Base64, comparison and random functions through their public calls only.
 * Encoders are held against fixed vectors and then against their decoders, which catches an error
 * that both directions share. Decoders return an empty optional for malformed text, which keeps it
 * apart from a valid empty result.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/Crypto.h"

namespace {

namespace crypto = base::crypto;

// The empty input exercises a digest's padding alone, and "abc" adds a short message that still
// fits in one block.
TEST(Crypto, DigestsMatchTheirKnownVectors) {
    EXPECT_EQ(crypto::Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(crypto::Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(crypto::Sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(crypto::Sha1Hex(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(crypto::Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(crypto::Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST(Crypto, HexRoundTripsEveryByteAndRefusesMalformedText) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) {
        bytes.push_back(static_cast<char>(i));
    }
    std::string hex = crypto::HexEncode(bytes);
    // The 256 bytes encode to 512 lowercase digits: the first four bytes give "00010203" and the
    // last two "feff".
    EXPECT_EQ(hex.substr(0, 8), "00010203");
    EXPECT_EQ(hex.substr(hex.size() - 4), "feff");
    EXPECT_EQ(crypto::HexDecode(hex), bytes);
    EXPECT_EQ(crypto::HexDecode("ABcd"), std::string("\xAB\xCD"));
    EXPECT_EQ(crypto::HexDecode(""), std::string());
    // These are odd lengths, letters beyond f, an "0x" prefix and a leading space. None of them
    // may be skipped or partly decoded.
    for (const char* text : {"a", "abc", "zz", "0x12", " 12", "1g"}) {
        EXPECT_EQ(crypto::HexDecode(text), std::nullopt) << '"' << text << '"';
    }
}

TEST(Crypto, ConstantTimeEqualsComparesWholeTexts) {
    EXPECT_TRUE(crypto::ConstantTimeEquals("", ""));
    EXPECT_TRUE(crypto::ConstantTimeEquals("abc", "abc"));
    EXPECT_FALSE(crypto::ConstantTimeEquals("abc", "abd"));
    EXPECT_FALSE(crypto::ConstantTimeEquals("abc", "ab"));
    // The explicit length 3 keeps the zero byte inside the strings. They differ only after it, so
    // a comparison that stopped there would call them equal.
    EXPECT_FALSE(crypto::ConstantTimeEquals(std::string("a\0b", 3), std::string("a\0c", 3)));
}

TEST(Crypto, Base64FollowsTheStandardVectors) {
    // The lengths 0 to 6 pass through each padding case twice: one byte over a multiple of three
    // ends in "==", two bytes in "=", and none needs no padding.
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [bytes, text] : vectors) {
        EXPECT_EQ(crypto::Base64Encode(bytes), text);
        EXPECT_EQ(crypto::Base64Decode(text), bytes) << text;
    }
}

TEST(Crypto, Base64RoundTripsEveryByteValue) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) {
        bytes.push_back(static_cast<char>(i));
    }
    // Divided by three, these lengths leave 0, 1 and 2, so each padding case meets the full range
    // of byte values. The bytes are doubled because 257 is more than the 256 available.
    for (std::size_t length : {255u, 256u, 257u}) {
        std::string slice = (bytes + bytes).substr(0, length);
        EXPECT_EQ(crypto::Base64Decode(crypto::Base64Encode(slice)), slice);
    }
}

TEST(Crypto, Base64RejectsInvalidText) {
    for (const char* text :
         {"Zg=", "Zm9", "Zm9v!", "Z===", "====", "Zm=v", "Zg==Zg==", " Zm9v", "Zm9v\n", "Zm9v-_"}) {
        EXPECT_EQ(crypto::Base64Decode(text), std::nullopt) << '"' << text << '"';
    }
}

TEST(Crypto, RandomValuesHaveTheirSizeAndDiffer) {
    EXPECT_EQ(crypto::RandomBytes(0), "");
    EXPECT_EQ(crypto::RandomBytes(24).size(), 24u);
    std::string hex = crypto::RandomHex(16);
    EXPECT_EQ(hex.size(), 32u);
    EXPECT_EQ(hex.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(crypto::RandomHex(16), hex);
    // With uniform values the three cancel to zero about once in 2^32 runs, so this can fail by
    // chance, but very rarely.
    EXPECT_NE(crypto::RandomUInt32() ^ crypto::RandomUInt32() ^ crypto::RandomUInt32(), 0u);

    // A long text gives a character outside the 62 allowed ones many chances to show up.
    std::string text = crypto::RandomAlphanumeric(300);
    EXPECT_EQ(text.size(), 300u);
    EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"),
              std::string::npos);
    EXPECT_EQ(crypto::RandomAlphanumeric(0), "");
    EXPECT_NE(crypto::RandomAlphanumeric(32), crypto::RandomAlphanumeric(32));
}

}  // namespace
