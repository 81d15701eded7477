#pragma once

#include <string>
#include <string_view>

#include "gameserver/http/Signature.h"

// The signature of the general back end's forms: upper-case MD5 over
// lower-case("k1=v1&k2=v2&...&app_key=<app key>" + secret key), with the fields
// sorted by name and their values form-encoded. "app_key" comes last, outside
// the sort, and neither it nor "signature" is among the sorted fields.
namespace gameserver::GeneralSignature {

// Form encoding of one value: letters, digits and - _ . ! * ( ) stay, a space
// becomes "+", every other byte "%XX" (upper-case hex).
std::string FormEncode(std::string_view value);

// The text before lower-casing and hashing, without the secret key.
std::string BuildSignText(const RequestParams& fields, std::string_view appKey);

// 32 upper-case hex digits. `fields` may hold "app_key" and "signature";
// they are left out of the sorted part.
std::string Compute(const RequestParams& fields, std::string_view appKey, std::string_view secretKey);

// True when fields["signature"] matches (hex case does not matter).
bool Verify(const RequestParams& fields, std::string_view appKey, std::string_view secretKey);

}  // namespace gameserver::GeneralSignature
