#pragma once

#include <map>
#include <string>
#include <string_view>

namespace gameserver {

// Request parameters by name, as the client put them into its form.
using RequestParams = std::map<std::string, std::string>;

// The request signature: SHA-1 over the sorted name=value pairs (without
// "signature"), joined by "&", with the login token in front and the shared
// secret behind.
namespace Signature {

// The text that is hashed. std::map keeps the names in byte order, which is
// the order the client sorts them in.
std::string BuildSignText(const RequestParams& params, std::string_view token, std::string_view secret);

// 40 lower-case hex digits.
std::string Compute(const RequestParams& params, std::string_view token, std::string_view secret);

// True when params["signature"] matches the parameters, token and secret.
bool Verify(const RequestParams& params, std::string_view token, std::string_view secret);

}  // namespace Signature
}  // namespace gameserver
