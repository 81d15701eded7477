/*
 * Answers a path with a fixed HTML page or a generated picture. Find looks in its page table
 * first, then tries to read a picture name out of the path and has AvatarPng draw it. The PNG is
 * built in memory: the pixel rows go through StoredZlib, and PutChunk frames each part with its
 * length and Crc32. The only state kept is the page table, filled on the first call of Find.
 */
#include "gameserver/http/StaticPages.h"

#include <array>
#include <cstdint>
#include <map>

namespace gameserver::StaticPages {
namespace {

std::uint32_t Crc32(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        // One bit per round. 0u - (crc & 1u) is all ones when the low bit is set and 0 otherwise,
        // so the constant is applied without a branch.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

std::uint32_t Adler32(const std::string& bytes) {
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (unsigned char byte : bytes) {
        // Reducing at each step keeps both sums below 65521, so each fits its 16-bit half. For the
        // single byte 97 both sums are 98 and the result is 0x00620062.
        a = (a + byte) % 65521u;
        b = (b + a) % 65521u;
    }
    return (b << 16) | a;
}

void PutBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFFu));
}

void PutChunk(std::string& png, const std::string& type, const std::string& data) {
    // The length counts `data` alone, while the checksum covers type and data. `type` must be four
    // characters.
    PutBigEndian(png, static_cast<std::uint32_t>(data.size()));
    std::string typed = type + data;
    png += typed;
    PutBigEndian(png, Crc32(typed));
}

// zlib stream with stored (uncompressed) blocks: tiny pictures need no more.
std::string StoredZlib(const std::string& raw) {
    std::string out = {static_cast<char>(0x78), static_cast<char>(0x01)};
    std::size_t offset = 0;
    // The test comes last so that empty input still yields one block, marked as the final one.
    do {
        std::size_t size = std::min<std::size_t>(65535, raw.size() - offset);
        bool last = offset + size >= raw.size();
        out.push_back(static_cast<char>(last ? 1 : 0));
        // The length and its complement go out low byte first, unlike the closing checksum. An
        // avatar's 12352 bytes (0x3040) fit one block and give 40 30 BF CF.
        auto len = static_cast<std::uint16_t>(size);
        auto nlen = static_cast<std::uint16_t>(~len);
        out.push_back(static_cast<char>(len & 0xFF));
        out.push_back(static_cast<char>(len >> 8));
        out.push_back(static_cast<char>(nlen & 0xFF));
        out.push_back(static_cast<char>(nlen >> 8));
        out.append(raw, offset, size);
        offset += size;
    } while (offset < raw.size());
    PutBigEndian(out, Adler32(raw));
    return out;
}

// Title and text go in unescaped, so they must already be valid HTML.
std::string Html(const std::string& title, const std::string& text) {
    return "<!doctype html><html><head><meta charset=\"utf-8\"><meta name=\"viewport\" "
           "content=\"width=device-width\"><title>" +
           title + "</title></head><body><h1>" + title + "</h1><p>" + text + "</p></body></html>\n";
}

bool IsPictureName(const std::string& name) {
    if (name.empty() || name.size() > 40)
        return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok)
            return false;
    }
    return true;
}

}  // namespace

std::string AvatarPng(const std::string& name) {
    constexpr std::uint32_t kSize = 64;
    std::uint32_t hash = Crc32(name);
    // Seven bits from each of three hash bytes give 0 to 127, so each channel lies between 64 and
    // 191, neither very dark nor very bright.
    std::array<char, 3> colour = {static_cast<char>(64 + (hash & 0x7F)),
                                  static_cast<char>(64 + ((hash >> 8) & 0x7F)),
                                  static_cast<char>(64 + ((hash >> 16) & 0x7F))};
    std::string raw;
    for (std::uint32_t y = 0; y < kSize; ++y) {
        raw.push_back(0);  // no filter
        for (std::uint32_t x = 0; x < kSize; ++x)
            raw.append(colour.data(), colour.size());
    }
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string header;
    PutBigEndian(header, kSize);
    PutBigEndian(header, kSize);
    // The explicit length is needed: without it the string would end at the first zero byte.
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", StoredZlib(raw));
    PutChunk(png, "IEND", "");
    return png;
}

std::optional<Page> Find(const std::string& path) {
    static const std::map<std::string, Page> pages = {
        {"/store",
         {"text/html; charset=utf-8",
          Html("Reelhouse", "This build is played against a local server. There is nothing to update.")}},
        {"/terms",
         {"text/html; charset=utf-8",
          Html("Terms of service",
               "Play in this build uses a local test server. No real payouts are made.")}},
        {"/privacy",
         {"text/html; charset=utf-8",
          Html("Privacy policy", "Game data stays in the local server's data folder on this machine.")}},
        {"/ad-privacy",
         {"text/html; charset=utf-8",
          Html("Advertising privacy", "Advertisements in this build are local stand-ins.")}},
        {"/coupon",
         {"text/html; charset=utf-8", Html("Coupons", "Coupons are not offered by the local server.")}},
    };
    if (auto it = pages.find(path); it != pages.end())
        return it->second;
    const std::string prefix = "/pictures/";
    const std::string suffix = ".png";
    // A path longer than both parts together (14 characters) has a name left, and the subtraction
    // below cannot wrap: "/pictures/avatar_1.png" has 22, which leaves the 8 of "avatar_1".
    if (path.size() > prefix.size() + suffix.size() && path.compare(0, prefix.size(), prefix) == 0 &&
        path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0) {
        std::string name = path.substr(prefix.size(), path.size() - prefix.size() - suffix.size());
        if (IsPictureName(name))
            return Page{"image/png", AvatarPng(name)};
    }
    return std::nullopt;
}

}  // namespace gameserver::StaticPages
