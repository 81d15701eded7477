#pragma once

// Codes of the answer envelope. 1, 1100 and 1109 carry a fixed reaction in
// the client; the others are this server's own.
namespace gameserver::ErrorCode {

constexpr int kOk = 0;
constexpr int kMaintenance = 1;
constexpr int kInternal = 1001;
constexpr int kBadSignature = 1002;
constexpr int kBadParameter = 1003;
constexpr int kUnknownPath = 1004;
constexpr int kStaleTimestamp = 1005;
constexpr int kUnknownMessage = 1006;
constexpr int kAlreadyGranted = 1007;    // a one-time grant the account has had
constexpr int kLimitReached = 1008;      // the day's or the account's allowance of an ad grant is used up
constexpr int kNotEnoughBalance = 1009;  // a purchase the balance does not cover
constexpr int kTokenInvalid = 1100;
constexpr int kAccountMissing = 1109;

}  // namespace gameserver::ErrorCode
