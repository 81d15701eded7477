/*
 * Computes and checks request signatures: Verify has Compute hash the text from BuildSignText and
 * compares the result with the one the request carries.
 */
#include "gameserver/http/Signature.h"

#include "base/Crypto.h"

namespace gameserver::Signature {

std::string BuildSignText(const RequestParams& params, std::string_view token, std::string_view secret) {
    std::string text(token);
    bool first = true;
    for (const auto& [name, value] : params) {
        if (name == "signature")
            continue;
        // `first` follows the pairs written, not those seen, so a skipped "signature" leaves no
        // stray "&": token T, a=1, b=2 and secret S give "Ta=1&b=2S".
        if (!first)
            text.push_back('&');
        first = false;
        text.append(name).append("=").append(value);
    }
    text.append(secret);
    return text;
}

std::string Compute(const RequestParams& params, std::string_view token, std::string_view secret) {
    return base::crypto::Sha1Hex(BuildSignText(params, token, secret));
}

bool Verify(const RequestParams& params, std::string_view token, std::string_view secret) {
    auto it = params.find("signature");
    if (it == params.end())
        return false;
    return base::crypto::ConstantTimeEquals(Compute(params, token, secret), it->second);
}

}  // namespace gameserver::Signature
